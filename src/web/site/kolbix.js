"use strict";
// The search box on every page, the search page, and the symbol grids.
(() => {
  const here = document.currentScript.src.replace(/[^/]*$/, "");
  const hint = "Pārbaudi, vai vārdi uzrakstīti pareizi, vai meklē ar mazāk vārdiem; " +
    "garumzīmes nav jāraksta.";

  // The index is large beside a page, so it is loaded the first time someone searches. A
  // <script> element loads it from a disk too, where a browser fetches nothing.
  let waiting = null;
  function withIndex(then) {
    if (KolbixSearch.ready()) return then();
    if (!waiting) {
      waiting = [];
      const script = document.createElement("script");
      script.src = here + "indekss.js";
      script.onload = () => waiting.forEach((f) => f());
      document.head.append(script);
    }
    waiting.push(then);
  }

  function element(name, className, text) {
    const e = document.createElement(name);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function snippet(s) {
    const p = element("span", "snippet");
    let at = 0;
    for (const [start, length] of s.marks) {
      p.append(s.text.slice(at, start), element("mark", "", s.text.slice(start, start + length)));
      at = start + length;
    }
    p.append(s.text.slice(at));
    return p;
  }

  function hitItem(hit) {
    const li = element("li");
    const a = element("a");
    a.href = hit.url;
    a.append(element("span", "place", hit.section + " · " + hit.title),
      snippet(hit.snippet));
    li.append(a);
    return li;
  }

  function nothing(into) {
    into.append(element("p", "nothing", "Nekas netika atrasts"), element("p", "hint", hint));
  }

  const partial = () => element("p", "partial",
    "Nevienā vietā nav visu meklēto vārdu; rādītas vietas, kurās to ir visvairāk.");

  const searchPage = "search.html?q=";
  const form = document.querySelector("form.search");
  const input = form.querySelector("input");
  const found = form.querySelector(".found");
  const resultsPage = document.getElementById("rezultati");

  function showFound(query) {
    found.replaceChildren();
    if (!query) return;
    const result = KolbixSearch.search(query, 8);
    if (result.total === 0) return nothing(found);
    const list = element("ul", "hits");
    result.hits.forEach((hit) => list.append(hitItem(hit)));
    const all = element("a", "all", `Visi rezultāti (${result.total})`);
    all.href = searchPage + encodeURIComponent(query);
    if (result.partial) found.append(partial());
    found.append(list, all);
  }

  // What a search found is told to a screen reader as the results change under its typing.
  const status = resultsPage && element("p", "hidden");
  if (status) {
    status.setAttribute("role", "status");
    resultsPage.before(status);
  }

  // The search page: the hits the most relevant first, as the search window lists them.
  function showResults(query) {
    resultsPage.replaceChildren();
    if (!query) return;
    const result = KolbixSearch.search(query);
    status.textContent = result.total === 0 ? "Nekas netika atrasts" : `Atrasts: ${result.total}`;
    resultsPage.append(element("h2", "count", result.total === 0 ? "Meklēšanas rezultāti" :
      `Atrasts: ${result.total}`));
    if (result.total === 0) return nothing(resultsPage);
    if (result.partial) resultsPage.append(partial());
    const list = element("ol", "hits");
    result.hits.forEach((hit) => list.append(hitItem(hit)));
    resultsPage.append(list);
  }

  function update() {
    const query = input.value.trim();
    if (!query) {
      found.replaceChildren();
      if (resultsPage) resultsPage.replaceChildren();
      return;
    }
    withIndex(() => {
      if (input.value.trim() !== query) return;
      if (resultsPage) showResults(query);
      else showFound(query);
    });
  }

  // Loading starts as the box gets the focus, so that the first key finds the index there.
  input.addEventListener("focus", () => withIndex(() => {}));
  input.addEventListener("input", update);
  input.addEventListener("keydown", (event) => {
    if (event.key === "Escape") {
      found.replaceChildren();
    } else if (event.key === "ArrowDown" && found.querySelector("a")) {
      event.preventDefault();
      found.querySelector("a").focus();
    }
  });
  found.addEventListener("keydown", (event) => {
    const links = [...found.querySelectorAll("a")];
    const at = links.indexOf(document.activeElement);
    if (event.key === "Escape") {
      input.focus();
      found.replaceChildren();
    } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      const next = at + (event.key === "ArrowDown" ? 1 : -1);
      (next < 0 ? input : links[Math.min(next, links.length - 1)]).focus();
    }
  });
  form.addEventListener("focusout", (event) => {
    if (!form.contains(event.relatedTarget)) found.replaceChildren();
  });

  if (resultsPage) {
    input.value = new URLSearchParams(location.search).get("q") || "";
    update();
  }

  // Symbols: the one chosen is framed and its meaning shown beside the grid.
  const meaning = document.getElementById("nozime");
  const symbols = [...document.querySelectorAll("button.symbol")];
  function choose(button) {
    symbols.forEach((b) => b.setAttribute("aria-pressed", String(b === button)));
    meaning.textContent = button.dataset.meaning;
  }
  symbols.forEach((button) => {
    button.setAttribute("aria-pressed", "false");
    button.addEventListener("click", () => choose(button));
  });
  const named = location.hash && document.getElementById(location.hash.slice(1));
  if (named && symbols.includes(named)) {
    choose(named);
    named.focus();
  }
})();

// Served from a web host, the handbook installs as an app and stays readable offline. From a
// disk there is nothing to install, and a browser refuses a worker and a manifest there.
if (/^https?:$/.test(location.protocol) && "serviceWorker" in navigator) {
  const root = new URL("../", document.currentScript.src);
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = new URL("kolbix.webmanifest", root).href;
  document.head.append(manifest);
  navigator.serviceWorker.register(new URL("sw.js", root).href).catch(() => {});
}
