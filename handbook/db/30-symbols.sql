-- The seven symbol groups. Rows stand in the order a teacher presents them: the general sign
-- first, then the signs a school laboratory meets most, then the rarer ones. The safety signs
-- carry their ISO 7010 registration number; the textile-care symbols follow ISO 3758:2023.

CREATE TABLE aizl_zim (
  simbols TEXT,
  nozime TEXT NOT NULL
);
INSERT INTO aizl_zim VALUES
('p001.gif', 'P001 Vispārēja aizlieguma zīme. Ko tieši aizliedz, paskaidro papildzīme ar uzrakstu'),
('p002.gif', 'P002 Smēķēt aizliegts'),
('p003.gif', 'P003 Atklāta uguns aizliegta: aizliegts lietot atklātu liesmu un citus aizdegšanās avotus, kā arī smēķēt'),
('p011.gif', 'P011 Dzēst ar ūdeni aizliegts'),
('p022.gif', 'P022 Ēst un dzert aizliegts'),
('p005.gif', 'P005 Nedzerams ūdens'),
('p010.gif', 'P010 Pieskarties aizliegts'),
('p013.gif', 'P013 Ieslēgti mobilie tālruņi aizliegti'),
('p004.gif', 'P004 Gājējiem iet cauri aizliegts'),
('p023.gif', 'P023 Aizkraut aizliegts: šajā vietā neko nenovietot un neglabāt'),
('p020.gif', 'P020 Ugunsgrēka gadījumā liftu neizmantot'),
('p021.gif', 'P021 Ar suņiem ienākt aizliegts');

CREATE TABLE brid_zim (
  simbols TEXT,
  nozime TEXT NOT NULL
);
INSERT INTO brid_zim VALUES
('w001.gif', 'W001 Vispārēja brīdinājuma zīme. Kāda ir bīstamība, paskaidro papildzīme ar uzrakstu'),
('w021.gif', 'W021 Uzliesmojošas vielas'),
('w028.gif', 'W028 Oksidējošas vielas'),
('w002.gif', 'W002 Sprādzienbīstamas vielas'),
('w016.gif', 'W016 Toksiskas (indīgas) vielas'),
('w023.gif', 'W023 Kodīgas vielas'),
('w009.gif', 'W009 Bioloģiskais apdraudējums'),
('w003.gif', 'W003 Radioaktīvas vielas vai jonizējošais starojums'),
('w012.gif', 'W012 Elektriskās strāvas bīstamība'),
('w017.gif', 'W017 Karsta virsma'),
('w010.gif', 'W010 Zema temperatūra, sals'),
('ghs01.gif', 'GHS01 Eksplodējoša bumba. Sprāgstvielas, pašreaģējošas vielas un organiskie peroksīdi. Signālvārds: Bīstami vai Uzmanību'),
('ghs02.gif', 'GHS02 Liesma. Uzliesmojošas gāzes, aerosoli, šķidrumi un cietas vielas. Signālvārds: Bīstami vai Uzmanību'),
('ghs03.gif', 'GHS03 Liesma virs apļa. Oksidējošas gāzes, šķidrumi un cietas vielas. Signālvārds: Bīstami vai Uzmanību'),
('ghs04.gif', 'GHS04 Gāzes balons. Gāzes zem spiediena. Signālvārds: Uzmanību'),
('ghs05.gif', 'GHS05 Korozija. Kodīgs metāliem, ādas kodīgums, nopietns acu bojājums. Signālvārds: Bīstami vai Uzmanību'),
('ghs06.gif', 'GHS06 Galvaskauss un sakrustoti kauli. Akūta toksicitāte. Signālvārds: Bīstami'),
('ghs07.gif', 'GHS07 Izsaukuma zīme. Kaitīgs, kairina ādu vai acis, alerģija uz ādas, miegainība. Signālvārds: Uzmanību'),
('ghs08.gif', 'GHS08 Bīstamība veselībai. Kancerogēns, mutagēns, bīstams reproduktīvajai sistēmai, elpceļu alerģija, var izraisīt nāvi, ja norīts nokļūst elpceļos. Signālvārds: Bīstami vai Uzmanību'),
('ghs09.gif', 'GHS09 Vide. Bīstams ūdens videi. Signālvārds: Uzmanību vai bez signālvārda');

CREATE TABLE rik_zim (
  simbols TEXT,
  nozime TEXT NOT NULL
);
INSERT INTO rik_zim VALUES
('m001.gif', 'M001 Vispārēja rīkojuma zīme. Kas jādara, paskaidro papildzīme ar uzrakstu'),
('m002.gif', 'M002 Izlasīt lietošanas instrukciju'),
('m004.gif', 'M004 Lietot acu aizsargus (aizsargbrilles)'),
('m013.gif', 'M013 Lietot sejas aizsargu'),
('m009.gif', 'M009 Lietot aizsargcimdus'),
('m010.gif', 'M010 Valkāt aizsargapģērbu'),
('m026.gif', 'M026 Lietot aizsargpriekšautu'),
('m017.gif', 'M017 Lietot elpceļu aizsarglīdzekli'),
('m011.gif', 'M011 Mazgāt rokas'),
('m003.gif', 'M003 Lietot dzirdes aizsargus'),
('m014.gif', 'M014 Lietot galvas aizsargu (aizsargķiveri)'),
('m008.gif', 'M008 Valkāt aizsargapavus'),
('m006.gif', 'M006 Izvilkt kontaktdakšu no kontaktligzdas');

CREATE TABLE uguns_zim (
  simbols TEXT,
  nozime TEXT NOT NULL
);
INSERT INTO uguns_zim VALUES
('f001.gif', 'F001 Ugunsdzēsības aparāts'),
('f002.gif', 'F002 Ugunsdzēsības šļūtene'),
('f003.gif', 'F003 Ugunsdzēsības kāpnes'),
('f004.gif', 'F004 Ugunsdzēsības līdzekļu novietne'),
('f005.gif', 'F005 Ugunsgrēka trauksmes poga'),
('f006.gif', 'F006 Tālrunis, pa kuru ziņot par ugunsgrēku'),
('f_bulta.gif', 'Virziena bulta: ugunsdzēsības līdzeklis atrodas bultas norādītajā virzienā. Lieto tikai kopā ar kādu no ugunsdrošības zīmēm'),
('f_bulta45.gif', 'Slīpa virziena bulta: ceļš uz ugunsdzēsības līdzekli ved bultas virzienā, piemēram, pa kāpnēm uz leju. Lieto tikai kopā ar kādu no ugunsdrošības zīmēm');

CREATE TABLE mazg_zim (
  simbols TEXT,
  nozime TEXT NOT NULL
);
INSERT INTO mazg_zim VALUES
('mazg_95.gif', 'Maksimālā mazgāšanas temperatūra 95 °C, parastais režīms'),
('mazg_70.gif', 'Maksimālā mazgāšanas temperatūra 70 °C, parastais režīms'),
('mazg_60.gif', 'Maksimālā mazgāšanas temperatūra 60 °C, parastais režīms'),
('mazg_60_1.gif', 'Maksimālā mazgāšanas temperatūra 60 °C, saudzīgais režīms'),
('mazg_50.gif', 'Maksimālā mazgāšanas temperatūra 50 °C, parastais režīms'),
('mazg_50_1.gif', 'Maksimālā mazgāšanas temperatūra 50 °C, saudzīgais režīms'),
('mazg_40.gif', 'Maksimālā mazgāšanas temperatūra 40 °C, parastais režīms'),
('mazg_40_1.gif', 'Maksimālā mazgāšanas temperatūra 40 °C, saudzīgais režīms'),
('mazg_40_2.gif', 'Maksimālā mazgāšanas temperatūra 40 °C, ļoti saudzīgais režīms'),
('mazg_30.gif', 'Maksimālā mazgāšanas temperatūra 30 °C, parastais režīms'),
('mazg_30_1.gif', 'Maksimālā mazgāšanas temperatūra 30 °C, saudzīgais režīms'),
('mazg_30_2.gif', 'Maksimālā mazgāšanas temperatūra 30 °C, ļoti saudzīgais režīms'),
('mazg_roka.gif', 'Mazgāt tikai ar rokām, maksimālā temperatūra 40 °C'),
('mazg_ne.gif', 'Nemazgāt');

CREATE TABLE bal_tir (
  simbols TEXT,
  nozime TEXT NOT NULL
);
INSERT INTO bal_tir VALUES
('bal_jebk.gif', 'Drīkst lietot jebkuru balinātāju, arī hloru saturošu'),
('bal_o2.gif', 'Drīkst lietot tikai skābekli saturošu balinātāju bez hlora'),
('bal_ne.gif', 'Nebalināt'),
('tir_p.gif', 'Profesionāla ķīmiskā tīrīšana tetrahloretilēnā un visos šķīdinātājos, ko atļauj simbols F, parastais process'),
('tir_p_1.gif', 'Profesionāla ķīmiskā tīrīšana tetrahloretilēnā un visos šķīdinātājos, ko atļauj simbols F, saudzīgais process'),
('tir_f.gif', 'Profesionāla ķīmiskā tīrīšana ogļūdeņražu šķīdinātājos, bet ne tetrahloretilēnā, parastais process'),
('tir_f_1.gif', 'Profesionāla ķīmiskā tīrīšana ogļūdeņražu šķīdinātājos, bet ne tetrahloretilēnā, saudzīgais process'),
('tir_ne.gif', 'Ķīmiski netīrīt'),
('tir_w.gif', 'Profesionāla slapjā tīrīšana ūdenī, parastais process'),
('tir_w_1.gif', 'Profesionāla slapjā tīrīšana ūdenī, saudzīgais process'),
('tir_w_2.gif', 'Profesionāla slapjā tīrīšana ūdenī, ļoti saudzīgais process'),
('tir_w_ne.gif', 'Profesionālo slapjo tīrīšanu neveikt');

CREATE TABLE glud_zav (
  simbols TEXT,
  nozime TEXT NOT NULL
);
INSERT INTO glud_zav VALUES
('glud_3.gif', 'Gludināt, gludekļa pamatnes temperatūra ne augstāka par 200 °C'),
('glud_2.gif', 'Gludināt, gludekļa pamatnes temperatūra ne augstāka par 150 °C'),
('glud_1.gif', 'Gludināt, gludekļa pamatnes temperatūra ne augstāka par 110 °C; gludinot ar tvaiku, audums var neatgriezeniski sabojāties'),
('glud_ne.gif', 'Negludināt un neapstrādāt ar tvaiku'),
('zav_v2.gif', 'Var žāvēt veļas žāvētājā parastā temperatūrā (izplūstošā gaisa temperatūra ne augstāka par 80 °C)'),
('zav_v1.gif', 'Var žāvēt veļas žāvētājā pazeminātā temperatūrā (izplūstošā gaisa temperatūra ne augstāka par 60 °C)'),
('zav_v_ne.gif', 'Nežāvēt veļas žāvētājā'),
('zav_aukla.gif', 'Žāvēt pakārtu uz auklas'),
('zav_aukla_pil.gif', 'Žāvēt pakārtu uz auklas, neizgrieztu, ļaujot ūdenim notecēt'),
('zav_plak.gif', 'Žāvēt izklātu uz līdzenas virsmas'),
('zav_plak_pil.gif', 'Žāvēt izklātu uz līdzenas virsmas, neizgrieztu, ļaujot ūdenim notecēt'),
('zav_aukla_ena.gif', 'Žāvēt pakārtu uz auklas ēnā'),
('zav_plak_ena.gif', 'Žāvēt izklātu uz līdzenas virsmas ēnā');
