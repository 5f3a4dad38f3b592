CREATE TABLE trauki (
  Nosaukums TEXT NOT NULL,
  rus TEXT NOT NULL,
  eng TEXT NOT NULL,
  apraksts TEXT NOT NULL,
  Picture TEXT,
  Picture2 TEXT
);
INSERT INTO trauki VALUES
('Vārglāse', 'Химический стакан', 'Beaker', 'Plānsienu cilindrisks stikla trauks ar snīpi šķidrumu pārliešanai.', 'vargls.gif', 'vargls.jpg');
