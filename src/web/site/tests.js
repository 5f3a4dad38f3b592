"use strict";
// The safety test in the browser. It builds the test from its number (the seed) exactly as the
// program does, with the same small generator, so that a number gives the same test on paper,
// in the program and here. Nothing is stored: the page forgets the pupil when it is closed.
const KolbixTest = (() => {
  // mulberry32, as the program has it.
  function generator(seed) {
    let state = seed >>> 0;
    const next = () => {
      state = (state + 0x6d2b79f5) >>> 0;
      let t = state;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return (t ^ (t >>> 14)) >>> 0;
    };
    const below = (n) => next() % n;
    const shuffle = (list) => {
      for (let i = list.length - 1; i > 0; --i) {
        const j = below(i + 1);
        [list[i], list[j]] = [list[j], list[i]];
      }
    };
    return { next, below, shuffle };
  }

  const positions = (n) => Array.from({ length: n }, (_, i) => i);

  // The questions chosen and ordered, and each one's answers ordered, from the seed alone.
  function build(data, seed) {
    const random = generator(seed);
    const written = data.written;
    const generated = data.mixGenerated ? data.generated : [];
    const writtenOrder = positions(written.length);
    random.shuffle(writtenOrder);
    const generatedOrder = positions(generated.length);
    random.shuffle(generatedOrder);

    // Each rules section first, then written and generated ones to make up the count.
    const chosen = [];
    const taken = written.map(() => false);
    for (let section = 0; section < data.sections; ++section) {
      const i = writtenOrder.find((w) => !taken[w] && written[w].section === section);
      if (i !== undefined) {
        taken[i] = true;
        chosen.push(written[i]);
      }
    }
    const count = Math.max(data.count, 0);
    const generatedWanted = Math.min(generatedOrder.length,
      data.mixGenerated ? Math.floor(count / 4) : 0);
    for (const i of writtenOrder) {
      if (chosen.length >= count - generatedWanted) break;
      if (!taken[i]) {
        taken[i] = true;
        chosen.push(written[i]);
      }
    }
    for (const i of generatedOrder) {
      if (chosen.length >= count) break;
      chosen.push(Object.assign({ generated: true }, generated[i]));
    }
    chosen.length = Math.min(chosen.length, count);
    random.shuffle(chosen);

    return chosen.map((question) => {
      let order = positions(question.answers.length);
      if (question.generated && order.length > data.generatedAnswers) {
        // The right answer and wrong ones picked at random.
        const wrong = order.filter((i) => i !== question.right);
        random.shuffle(wrong);
        order = wrong.slice(0, data.generatedAnswers - 1);
        order.push(question.right);
      }
      random.shuffle(order);
      return Object.assign({}, question, {
        answers: order.map((i) => question.answers[i]),
        right: order.indexOf(question.right),
      });
    });
  }

  function score(questions, chosen, passPercent) {
    const wrong = [];
    questions.forEach((q, i) => { if (chosen[i] !== q.right) wrong.push(i); });
    const right = questions.length - wrong.length;
    return { right, total: questions.length, wrong,
      passed: questions.length > 0 && right * 100 >= passPercent * questions.length };
  }

  function newSeed() {
    const word = new Uint32Array(1);
    crypto.getRandomValues(word);
    return 1 + (word[0] % 999999);
  }

  return { generator, build, score, newSeed };
})();

(() => {
  const data = window.kolbixQuestions;
  const $ = (id) => document.getElementById(id);
  const start = $("sakums");
  if (!start || !data) return;
  const asking = $("jautajums");
  const result = $("rezultats");
  const progress = $("gaita");
  let pupil = {};
  let questions = [];
  let chosen = [];
  let current = 0;
  let outcome = null;

  function show(stage) {
    for (const part of [start, asking, result]) part.hidden = part !== stage;
  }

  function begin(seed) {
    questions = KolbixTest.build(data, seed);
    if (questions.length === 0) {
      $("kluda").textContent = "Šajā rokasgrāmatā nav jautājumu.";
      return;
    }
    pupil.seed = seed;
    chosen = questions.map(() => -1);
    current = 0;
    show(asking);
    ask();
  }

  function ask() {
    const q = questions[current];
    const total = questions.length;
    $("numurs-no").textContent = `${current + 1}. jautājums no ${total}`;
    progress.textContent = `Atbildēti: ${current}, atlikuši: ${total - current}`;
    $("teksts").textContent = q.text;
    const picture = $("attels");
    picture.replaceChildren();
    if (q.picture) {
      const image = document.createElement("img");
      image.src = q.picture;
      image.alt = "Jautājuma attēls";
      picture.append(image);
    }
    const answers = $("atbildes");
    answers.replaceChildren();
    q.answers.forEach((answer, i) => {
      const label = document.createElement("label");
      label.className = "answer";
      const radio = document.createElement("input");
      radio.type = "radio";
      radio.name = "atbilde";
      radio.value = String(i);
      label.append(radio, document.createTextNode(" " + answer));
      answers.append(label);
    });
    $("talak").textContent = current + 1 < total ? "Tālāk" : "Beigt testu";
    $("numurs-no").focus();
  }

  function line(text) {
    const p = document.createElement("p");
    p.textContent = text;
    return p;
  }

  function finish() {
    outcome = KolbixTest.score(questions, chosen, data.passPercent);
    show(result);
    progress.textContent = `Atbildēti: ${questions.length}, atlikuši: 0`;
    const scoreText = `Pareizi ${outcome.right} no ${outcome.total}`;
    $("vertejums").textContent = scoreText + ". " + (outcome.passed
      ? "Tests nokārtots! Apliecību izdrukā ar pogu „Drukāt apliecību”."
      : "Tests nav nokārtots. Izlasi savas kļūdas un mēģini vēlreiz.");
    $("dati").replaceChildren(line(`Vārds, uzvārds: ${pupil.name}`),
      line(`Klase: ${pupil.form}`), line(`Testa numurs: ${pupil.seed}`));
    $("kludas-virsraksts").textContent =
      outcome.wrong.length === 0 ? "Visas atbildes pareizas" : "Kļūdas";
    const review = $("kludas");
    review.replaceChildren();
    for (const i of outcome.wrong) {
      const q = questions[i];
      const item = document.createElement("li");
      const read = line("Lasi: ");
      const link = document.createElement("a");
      link.href = q.page;
      link.textContent = q.where;
      read.append(link);
      item.append(line(`${i + 1}. ${q.text}`), line(`Tava atbilde: ${q.answers[chosen[i]] ?? ""}`),
        line(`Pareizi: ${q.answers[q.right]}`), line(q.explanation), read);
      review.append(item);
    }
    $("jauns").textContent = outcome.passed ? "Drukāt apliecību" : "Jauns mēģinājums";
    const certificate = $("apliecibas-lapa");
    certificate.hidden = !outcome.passed;
    const today = new Date();
    const two = (n) => String(n).padStart(2, "0");
    $("apl-vards").textContent = `Vārds, uzvārds: ${pupil.name}`;
    $("apl-klase").textContent = `Klase: ${pupil.form}`;
    $("apl-datums").textContent =
      `Datums: ${two(today.getDate())}.${two(today.getMonth() + 1)}.${today.getFullYear()}.`;
    $("apl-rezultats").textContent = `Rezultāts: ${outcome.right} no ${outcome.total} pareizi`;
    $("apl-numurs").textContent = `Testa numurs: ${pupil.seed}`;
    $("rezultats-virsraksts").focus();
  }

  start.addEventListener("submit", (event) => {
    event.preventDefault();
    const name = $("vards").value.trim();
    const form = $("klase").value.trim();
    const number = $("numurs").value.trim();
    if (!name || !form) {
      $("kluda").textContent = "Ieraksti savu vārdu un klasi.";
      $(name ? "klase" : "vards").focus();
      return;
    }
    if (!/^[0-9]{1,9}$/.test(number)) {
      $("kluda").textContent = "Testa numurs ir no vienas līdz deviņiem cipariem.";
      $("numurs").focus();
      return;
    }
    $("kluda").textContent = "";
    pupil = { name, form };
    begin(Number(number));
  });

  asking.addEventListener("submit", (event) => {
    event.preventDefault();
    const picked = asking.querySelector("input[name=atbilde]:checked");
    chosen[current] = picked ? Number(picked.value) : -1;
    if (++current < questions.length) ask();
    else finish();
  });

  $("jauns").addEventListener("click", () => {
    if (outcome && outcome.passed) {
      window.print();
      return;
    }
    const seed = KolbixTest.newSeed();
    $("numurs").value = String(seed);
    begin(seed);
  });

  $("numurs").value = String(KolbixTest.newSeed());
})();
