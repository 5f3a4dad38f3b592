-- The work-safety rules, read as a book: one row for each two-page spread, in page order.
-- `saturs` holds the heading of the section that begins on that spread.
CREATE TABLE noteikumi (
  ID INTEGER NOT NULL,
  L TEXT NOT NULL,
  R TEXT NOT NULL,
  saturs TEXT
);

INSERT INTO noteikumi (ID, L, R, saturs) VALUES
(1,
'DARBA DROŠĪBAS NOTEIKUMI ĶĪMIJAS LABORATORIJĀ

Ķīmijas laboratorijā strādā ar vielām, kas var būt kodīgas, indīgas vai viegli uzliesmojošas, ar stikla traukiem un sildierīcēm. Šie noteikumi palīdz strādāt tā, lai neciestu ne pats, ne citi.

Ar noteikumiem iepazīstas pirms pirmā laboratorijas darba un ar parakstu apliecina, ka tos ir sapratis. Noteikumus ievēro ikviens, kas strādā laboratorijā.

Vispārīgajiem noteikumiem seko četras daļas, kuru sākumu var atrast ar pogu „Saturs”.',
'VISPĀRĪGIE NOTEIKUMI

1. Laboratorijā ienāk un darbu sāk tikai ar skolotāja atļauju un skolotāja klātbūtnē.
2. Somas un virsdrēbes novieto tām paredzētajā vietā, nevis uz darba galda.
3. Strādājot jāvalkā laboratorijas halāts un aizsargbrilles. Garus matus sasien, šalli un vaļīgu apģērbu noņem.
4. Laboratorijā neēd, nedzer un nekošļā košļājamo gumiju. Pārtiku un dzērienus laboratorijā neienes.',
'VISPĀRĪGIE NOTEIKUMI'),
(2,
'5. Pirms darba izlasa darba aprakstu un pārliecinās, ka saprot katru soli. Ja kaut kas nav skaidrs, jautā skolotājam.
6. Veic tikai tos mēģinājumus, ko uzdevis skolotājs, aprakstā norādītajā secībā un daudzumā. Patvaļīgi mēģinājumi ir aizliegti.
7. Darba vietā uztur kārtību; uz galda atstāj tikai to, kas vajadzīgs darbam.
8. Ieslēgtas ierīces un degošus degļus neatstāj bez uzraudzības.
9. Laboratorijā neskraida, negrūstās un nejoko.',
'10. Nelieto vielas no traukiem bez etiķetes vai ar nesalasāmu etiķeti. Pēc vielas paņemšanas trauku tūlīt aizver ar tā paša trauka aizbāzni vai vāciņu.
11. Vielas nekad negaršo un neņem ar rokām. Cietas vielas ņem ar karotīti, šķidrumus pipetē iesūc ar pipetes uzpildītāju, nekad ar muti.
12. Vielu smaku pārbauda, ar plaukstu virzot tvaikus no trauka atveres pret sevi; trauku sejai netuvina.
13. Uz traukiem, kuros pagatavoti šķīdumi, uzraksta vielas nosaukumu.',
NULL),
(3,
'14. Šķidrumus lej uzmanīgi, turot trauku virs galda vai paplātes. Izlijušu vai izbirušu vielu tūlīt savāc, kā norāda skolotājs.
15. Neizlietotās vielas atpakaļ reaģentu traukos nelej un neber.
16. Vielu atlikumus izlietnē nelej un atkritumu tvertnē neber: tos savāc tam paredzētajos, marķētajos traukos. Izlietnē lej tikai to, ko atļāvis skolotājs.
17. Aizsargbrilles nenoņem, kamēr kāds telpā vēl strādā ar vielām.',
'18. Saplīsušu stiklu ar rokām nevāc: lauskas saslauka ar slotiņu liekšķerē un ieber tām paredzētajā traukā.
19. Ieplaisājušus un bojātus stikla traukus nelieto.
20. Stikla caurulīti aizbāznī ievieto uzmanīgi: tās galu samitrina ar ūdeni, roku aizsargā ar dvieli un caurulīti viegli ieskrūvē, turot to tuvu aizbāznim.
21. Elektroierīces ieslēdz un izslēdz tikai ar sausām rokām. Bojātas ierīces un vadus nelieto, bet par tiem ziņo skolotājam.',
NULL),
(4,
'22. Par katru nelaimes gadījumu, arī par sīku savainojumu, apdegumu vai izlijušu vielu, nekavējoties ziņo skolotājam. Tāpat ziņo, ja darba laikā kļūst slikti.
23. Jāzina, kur atrodas ugunsdzēsības aparāts, ugunsdzēsības pārklājs, acu skalošanas ierīce un pirmās palīdzības aptieciņa, un jāprot tos lietot.
24. Jāzina, kur ir evakuācijas izeja. Ejas starp galdiem un durvis neaizkrāmē.
25. Ja izceļas ugunsgrēks, tūlīt ziņo skolotājam, izslēdz sildierīces un seko skolotāja norādījumiem. Ja vajag, zvana vienotajam ārkārtas palīdzības numuram 112.',
'26. Ja viela iekļuvusi acīs, tās tūlīt skalo ar lielu daudzumu tīra ūdens vismaz 15 minūtes, sārmu gadījumā ilgāk, turot plakstiņus atvērtus, un ziņo skolotājam.
27. Ja viela nokļuvusi uz ādas, to skalo ar lielu daudzumu tekoša ūdens; piesārņoto apģērbu novelk.
28. Pēc darba sakārto darba vietu, izslēdz ierīces, aizgriež ūdens un gāzes krānus un nomazgā traukus, kā norāda skolotājs.
29. Pirms iziešanas no laboratorijas nomazgā rokas ar ziepēm. Laboratoriju atstāj tikai ar skolotāja atļauju.',
NULL),
(5,
'VIELU GLABĀŠANAS NOTEIKUMI

1. Ķīmiskās vielas glabā slēdzamos skapjos vai noliktavā, kur tām nevar piekļūt nepiederošas personas. Reaģentus no skapjiem ņem tikai ar skolotāja atļauju.
2. Katram traukam ar vielu jābūt etiķetei, uz kuras norādīts vielas nosaukums, koncentrācija un bīstamības piktogrammas.',
'3. Vielas glabā cieši noslēgtos oriģinālajos vai tām piemērotos traukos. Pārtikas traukos un dzērienu pudelēs ķīmiskās vielas neglabā nekad.
4. Vielas, kas savā starpā var bīstami reaģēt, glabā atsevišķi: skābes atsevišķi no sārmiem, oksidētājus atsevišķi no degošām vielām.
5. Viegli uzliesmojošus šķidrumus glabā nelielos daudzumos ugunsdrošā, vēdināmā skapī, tālu no siltuma avotiem.',
'VIELU GLABĀŠANAS NOTEIKUMI'),
(6,
'6. Gaismjutīgas vielas, piemēram, sudraba nitrātu un ūdeņraža peroksīdu, glabā tumšās pudelēs tumšā vietā.
7. Nātriju un kāliju glabā zem parafīna eļļas cieši noslēgtā traukā un ņem tikai ar pinceti, nekad ar rokām.
8. Koncentrētas skābes un sārmus glabā apakšējos plauktos, lai trauki nevarētu nokrist no augstuma.
9. Pudeli ar skābi vai sārmu nes, turot ar abām rokām: vienu roku zem dibena.',
'10. Indīgas vielas glabā atsevišķā slēdzamā skapī, un to izlietojumu ieraksta uzskaites žurnālā.
11. Traukus ar vielām plauktos neliek citu uz cita, un plauktiem jābūt ar maliņām, lai trauki nenokristu. Traukus novieto tā, lai etiķetes būtu redzamas.
12. Vielas ar beigušos derīguma termiņu un vielas, kuru sastāvs nav zināms, nelieto: tās nodod iznīcināšanai, kā noteikts skolā.',
NULL),
(7,
'DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR KODĪGĀM UN INDĪGĀM VIELĀM

1. Ar skābēm, sārmiem un citām kodīgām vielām strādā tikai aizsargbrillēs un, ja to prasa darba apraksts, aizsargcimdos.
2. Koncentrētas skābes un sārmus lej uzmanīgi, nelielos daudzumos, virs paplātes.',
'3. Atšķaidot skābi, vienmēr lej skābi ūdenī, nevis ūdeni skābē! Koncentrētu sērskābi lej ūdenī plānā strūklā, nepārtraukti maisot, jo šķīdums stipri sasilst un var šļākties.
4. Cieta nātrija hidroksīda un kālija hidroksīda gabaliņus ņem tikai ar pinceti vai karotīti un šķīdina, pamazām berot ūdenī un maisot.
5. Sārmi acīm ir īpaši bīstami: tie bojā acs audus vēl dziļāk nekā skābes.',
'DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR KODĪGĀM UN INDĪGĀM VIELĀM'),
(8,
'6. Ar vielām, kas izdala indīgas vai kodīgas gāzes un tvaikus (koncentrēta sālsskābe un slāpekļskābe, amonjaka šķīdums, broms, hlors), strādā tikai velkmes skapī ar ieslēgtu ventilāciju.
7. Ja kodīga viela izlijusi uz galda, to neitralizē un savāc, kā norāda skolotājs. Skābi var neitralizēt ar nātrija hidrogēnkarbonātu (dzeramo sodu); neitralizējot šķīdums sasilst un puto.',
'8. Ja skābe vai sārms nokļuvis uz ādas, skarto vietu tūlīt ilgstoši skalo ar lielu daudzumu vēsa tekoša ūdens un ziņo skolotājam. Neitralizējošus šķīdumus uz ādas neliek.
9. Ja kodīga viela iekļuvusi acīs, acis tūlīt skalo acu skalošanas ierīcē vai zem tekoša ūdens vismaz 15 minūtes, sārmu gadījumā ilgāk, turot plakstiņus atvērtus. Pēc tam cietušajam jāvēršas pie ārsta.',
NULL),
(9,
'10. Ar indīgām vielām, piemēram, svina un bārija savienojumiem, strādā aizsargcimdos, nelielos daudzumos un tikai skolotāja uzraudzībā.
11. Šķidrumus pipetē iesūc tikai ar pipetes uzpildītāju, nekad ar muti.
12. Ja kāds ieelpojis indīgu gāzi, tūlīt ziņo skolotājam. Cietušo izved svaigā gaisā tikai tad, ja tas ir droši: telpā, kur ir gāze, bez aizsardzības neieiet. Ja vajag, zvana 112.
13. Ja saplīst dzīvsudraba termometrs, tūlīt ziņo skolotājam; dzīvsudraba lodītes neaiztiek un nesavāc ar putekļsūcēju.',
'14. Šķīdumus, kas satur smago metālu savienojumus, izlietnē nelej: tos savāc marķētos traukos.
15. Pēc darba ar kodīgām un indīgām vielām rūpīgi nomazgā rokas ar ziepēm.
16. Ja ir aizdomas par saindēšanos, cietušajam nedod ne ēst, ne dzert un neizraisa vemšanu; zvana 112 un sagatavo vielas iepakojumu vai etiķeti.',
NULL),
(10,
'DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR VIEGLI UZLIESMOJOŠĀM VIELĀM

1. Viegli uzliesmojoši ir etanols, acetons, dietilēteris, benzīns un daudzi citi organiskie šķidrumi. To tvaiki ir smagāki par gaisu, izplatās pa galdu un var aizdegties pat no attālas liesmas.
2. Ar viegli uzliesmojošiem šķidrumiem strādā tālu no atklātas liesmas un karstām virsmām. Pirms darba nodzēš degļus un spirta lampiņas tuvumā.',
'3. Darba vietā tur tikai darbam vajadzīgo šķidruma daudzumu, un trauku pēc lietošanas tūlīt aizver.
4. Viegli uzliesmojošus šķidrumus nekad nesilda tiešā liesmā, bet ūdens vannā, kuras ūdens uzsildīts iepriekš.
5. Viegli uzliesmojošus šķidrumus izlietnē nelej: tos savāc tam paredzētā noslēgtā traukā.
6. Ja viegli uzliesmojošs šķidrums izlijis, tūlīt nodzēš liesmas, izslēdz sildierīces, izvēdina telpu un šķidrumu savāc ar absorbējošu materiālu.',
'DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR VIEGLI UZLIESMOJOŠĀM VIELĀM'),
(11,
'7. Nātrija un kālija reakciju ar ūdeni rāda tikai skolotājs demonstrējumā aiz aizsargekrāna; skolēni to neveic, arī ne skolotāja uzraudzībā: ar ūdeni šie metāli reaģē ļoti strauji, un izdalītais ūdeņradis var aizdegties vai uzsprāgt.
8. Ja aizdegas šķidrums traukā, trauku nosedz ar vāku vai ugunsdzēsības pārklāju, lai liesmai nepiekļūtu gaiss. Degošu organisko šķidrumu ar ūdeni nedzēš!
9. Degošus metālus (nātriju, kāliju, magniju) nedzēš ne ar ūdeni, ne ar oglekļa dioksīda (CO₂) ugunsdzēsības aparātu: tos nosedz ar sausām smiltīm.',
'10. Ja aizdegas apģērbs, cietušais nedrīkst skriet: liesmu nodzēš, cietušo aptinot ar ugunsdzēsības pārklāju vai dzēšot ar ūdeni.
11. Degošu elektroierīci vispirms atvieno no tīkla; elektroierīces dzēš ar oglekļa dioksīda (CO₂) ugunsdzēsības aparātu, nevis ar ūdeni.
12. Ugunsdzēsības aparāta strūklu vērš uz liesmas pamatni.',
NULL),
(12,
'DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR SILDIERĪCĒM

1. Pirms gāzes degļa aizdedzināšanas pārbauda, vai šļūtene ir vesela un cieši uzmaukta. Vispirms aizver gaisa pievadi, tad aizdedzina sērkociņu, pienes to degļa atverei un tikai tad atver gāzes krānu.
2. Ja jūt gāzes smaku, tūlīt aizver gāzes krānus, neieslēdz un neizslēdz elektroierīces, atver logus un ziņo skolotājam.',
'3. Spirta lampiņu aizdedzina ar sērkociņu, nevis no citas lampiņas, un nodzēš, uzliekot vāciņu. Degošu lampiņu nepārvieto un nepapildina.
4. Trauku vispirms silda vienmērīgi visu, tad karsē vietā, kur atrodas viela. Karsē liesmas karstākajā vietā: tieši virs iekšējā zilā konusa.
5. Karsējot mēģeni, tās atveri vērš prom no sevis un citiem. Pār karsējamu trauku nenoliecas.',
'DROŠĪBAS PASĀKUMI, STRĀDĀJOT AR SILDIERĪCĒM'),
(13,
'6. Karsē tikai traukus no karstumizturīga stikla, un to ārpusei jābūt sausai. Vārglāzes un kolbas silda uz sietiņa ar keramikas centru.
7. Biezsienu traukus (reaģentu pudeles, Bunzena kolbas) un mērtraukus (mērcilindrus, mērkolbas, biretes) nesilda.
8. Nekad nekarsē noslēgtu trauku: spiediens tajā pieaug, un trauks var eksplodēt.',
'9. Vārīšanās akmentiņus šķidrumā ieber pirms sildīšanas, nekad karstā šķidrumā: tas var pēkšņi uzvārīties un izšļākties.
10. Karstu stikla trauku neliek uz auksta vai slapja galda un nelej tajā aukstu ūdeni, jo stikls saplīst.
11. Karstus priekšmetus ņem ar tīģeļa knaiblēm vai karstumizturīgiem cimdiem un noliek uz karstumizturīga paliktņa. Jāatceras: karsts stikls izskatās tāpat kā auksts.',
NULL),
(14,
'12. Elektriskās sildierīces novieto uz nedegoša pamata, un to vadi nedrīkst pieskarties karstām virsmām.
13. Ūdens vannu silda tā, lai ūdens neizvārītos, un vajadzības gadījumā to papildina ar karstu ūdeni.
14. Sildāmu šķidrumu nemaisa ar termometru: tā lodīte viegli plīst.',
'15. Gāzes degli nodzēš, aizverot gāzes krānu. Pēc darba pārbauda, vai visi gāzes krāni ir aizvērti un elektriskās sildierīces izslēgtas un atvienotas no tīkla.
16. Ja gūts apdegums, skarto vietu tūlīt dzesē zem vēsa tekoša ūdens vismaz 20 minūtes un ziņo skolotājam.',
NULL);
