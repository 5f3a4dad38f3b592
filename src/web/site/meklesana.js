"use strict";
// The handbook's search, word for word the desktop program's: the same folding, word
// beginnings, Latvian endings, whole codes and ranking. The index, the folding table and the
// endings come from the program itself (indekss.js, which sets window.kolbixIndex).
const KolbixSearch = (() => {
  const wordChar = /[\p{L}\p{N}]/u;
  const digit = /\p{Nd}/u;
  const asciiLetter = /[A-Za-z]/;
  const ellipsis = "…";
  // About two lines of results: some words before the first match and what follows.
  const contextBefore = 40;
  const snippetLength = 150;

  const index = () => window.kolbixIndex;

  // One character for each character, so that positions carry over to the original text.
  function fold(text) {
    const folds = index().folds;
    let out = "";
    for (let i = 0; i < text.length; i++) {
      const c = text[i];
      const u = text.charCodeAt(i);
      if (u < folds.length) out += folds[u];
      else if (c === "ё" || c === "Ё") out += "е";
      else if (u >= 0xd800 && u <= 0xdfff) out += c;
      else {
        const lower = c.toLowerCase();
        out += lower.length === 1 ? lower : c;
      }
    }
    return out;
  }

  const allDigits = (token) => [...token].every((c) => digit.test(c));

  function isCode(token) {
    let letters = 0;
    while (letters < token.length && asciiLetter.test(token[letters])) letters++;
    return letters >= 1 && letters <= 4 && letters < token.length &&
      allDigits(token.slice(letters));
  }

  // The letters of a code token ("r" of "r36"), or nothing when the token is no code.
  function codeLetters(token) {
    if (!isCode(token)) return "";
    let letters = 0;
    while (!digit.test(token[letters])) letters++;
    return token.slice(0, letters);
  }

  // Every word of folded text as f(term, start, length); "R36/38" also gives "r38".
  function forEachTerm(folded, f) {
    let i = 0;
    let letters = ""; // of the code whose numbers a slash continues
    while (i < folded.length) {
      if (!wordChar.test(folded[i])) {
        i++;
        continue;
      }
      const start = i;
      while (i < folded.length && wordChar.test(folded[i])) i++;
      const token = folded.slice(start, i);
      if (start > 0 && folded[start - 1] === "/" && allDigits(token) && letters) {
        f(letters + token, start, token.length);
      } else {
        f(token, start, token.length);
        letters = i < folded.length && folded[i] === "/" ? codeLetters(token) : "";
      }
    }
  }

  function stem(word) {
    const shortest = index().shortestStem;
    if (isCode(word) || word.length <= shortest) return word;
    for (const ending of index().endings)
      if (word.length - ending.length >= shortest && word.endsWith(ending))
        return word.slice(0, word.length - ending.length);
    return word;
  }

  function queryWords(query) {
    const words = [];
    forEachTerm(fold(query), (term) => {
      const code = isCode(term);
      words.push({ folded: term, code, prefix: code ? term : stem(term) });
    });
    return words;
  }

  const matches = (word, term) => word.code ? term === word.folded : term.startsWith(word.prefix);
  // `term`, which `word` matches, is the word in another form, not a longer word beginning alike.
  const isFormOf = (word, term) => word.code || stem(term) === word.prefix;
  const anyMatches = (words, term) => words.some((w) => matches(w, term));

  function snippetAt(text, folded, at, words) {
    let start = Math.max(0, at - contextBefore);
    if (start > 0) {
      const blank = text.indexOf(" ", start);
      if (blank >= 0 && blank < at) start = blank + 1;
    }
    let end = Math.min(text.length, start + snippetLength);
    if (end < text.length) {
      const blank = text.lastIndexOf(" ", end);
      if (blank > at) end = blank;
    }
    const offset = start > 0 ? ellipsis.length : 0;
    let snippet = (start > 0 ? ellipsis : "") + text.slice(start, end).replace(/[\n\t\r]/g, " ");
    if (end < text.length) snippet += ellipsis;
    const marks = [];
    forEachTerm(folded.slice(start, end), (term, from, length) => {
      if (anyMatches(words, term)) marks.push([offset + from, length]);
    });
    return { text: snippet, marks };
  }

  function firstMatch(folded, words) {
    let found = -1;
    forEachTerm(folded, (term, from) => {
      if (found < 0 && anyMatches(words, term)) found = from;
    });
    return found;
  }

  function snippetOf(title, names, body, words) {
    for (const text of [body, ...names.filter((name) => name !== title)]) {
      const folded = fold(text);
      const at = firstMatch(folded, words);
      if (at >= 0) return snippetAt(text, folded, at, words);
    }
    const text = body === "" ? title : body;
    return snippetAt(text, fold(text), 0, words);
  }

  function lowerBound(sorted, key) {
    let low = 0;
    let high = sorted.length;
    while (low < high) {
      const mid = (low + high) >> 1;
      if (sorted[mid] < key) low = mid + 1;
      else high = mid;
    }
    return low;
  }

  // The hits for `query`, at most `limit` of them: first those found in titles and names,
  // then those found in texts, each part in the order of the sections and their items.
  function search(query, limit = Infinity) {
    const { items, words: terms, postings, sections } = index();
    const words = queryWords(query);
    if (words.length === 0) return { hits: [], total: 0 };
    const found = new Uint16Array(items.length);
    const named = new Uint16Array(items.length);
    const formed = new Uint16Array(items.length);
    const foundBy = new Int32Array(items.length).fill(-1);
    const namedBy = new Int32Array(items.length).fill(-1);
    const formedBy = new Int32Array(items.length).fill(-1);
    words.forEach((word, w) => {
      for (let t = lowerBound(terms, word.prefix); t < terms.length && matches(word, terms[t]);
        t++) {
        const form = isFormOf(word, terms[t]);
        for (const posting of postings[t]) {
          const e = posting >> 1;
          if (foundBy[e] !== w) {
            foundBy[e] = w;
            found[e]++;
          }
          if ((posting & 1) && namedBy[e] !== w) {
            namedBy[e] = w;
            named[e]++;
          }
          if (form && formedBy[e] !== w) {
            formedBy[e] = w;
            formed[e]++;
          }
        }
      }
    });
    const ranked = [];
    for (let e = 0; e < items.length; e++) if (named[e] === words.length) ranked.push(e);
    const inTitles = ranked.length;
    for (let e = 0; e < items.length; e++)
      if (found[e] === words.length && named[e] !== words.length) ranked.push(e);
    // Within a section, the items holding the words themselves first (sort is stable).
    const key = (e) => 2 * items[e][0] + (formed[e] === words.length ? 0 : 1);
    const byForm = (a, b) => key(a) - key(b);
    ranked.splice(0, inTitles, ...ranked.slice(0, inTitles).sort(byForm));
    ranked.splice(inTitles, ranked.length - inTitles, ...ranked.slice(inTitles).sort(byForm));
    const hits = ranked.slice(0, limit).map((e, r) => {
      const [section, title, url, names, body] = items[e];
      return {
        section: sections[section], title, url,
        snippet: snippetOf(title, names, body, words), inTitle: r < inTitles,
      };
    });
    return { hits, total: ranked.length };
  }

  return { search, ready: () => Boolean(index()) };
})();
