"use strict";
// The handbook's search, word for word the desktop program's (src/handbook/search_index.cpp
// and folding.cpp): the same folding, word keys, whole codes and ranking. The index, its
// posting runs (described in search_index.h) and every table come from the program itself:
// indekss.js sets window.kolbixIndex. A Node test checks this file against the program's own
// answers.
const KolbixSearch = (() => {
  const wordChar = /[\p{L}\p{N}]/u;
  const digit = /\p{Nd}/u;
  const asciiLetter = /[A-Za-z]/;
  const ellipsis = "…";

  const index = () => globalThis.kolbixIndex;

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

  // Verb endings by their text, and the longest of them, from the program's table.
  let verbs = null;
  function verbTable() {
    if (verbs && verbs.source === index()) return verbs;
    const byEnding = new Map(index().verbEndings);
    const longest = Math.max(0, ...[...byEnding.keys()].map((e) => e.length));
    verbs = { source: index(), byEnding, longest };
    return verbs;
  }

  // The beginnings a word finds words by: its stem, and for a verb form the verb's roots with
  // their negations (see wordKeys in folding.cpp).
  function wordKeys(word) {
    if (isCode(word)) return [word];
    const keys = [stem(word)];
    const { byEnding, longest } = verbTable();
    const shortest = index().shortestStem;
    const negation = index().negation;
    for (let length = Math.min(longest, word.length - shortest); length > 0; length--) {
      const roots = byEnding.get(word.slice(word.length - length));
      if (!roots) continue;
      const base = word.slice(0, word.length - length);
      const negated = base.startsWith(negation) && base.length - negation.length >= shortest;
      for (const root of roots) {
        const key = base + root;
        keys.push(key, negated ? key.slice(negation.length) : negation + key);
      }
      break;
    }
    return [...new Set(keys)];
  }

  function queryWords(query) {
    const words = [];
    forEachTerm(fold(query), (term) => {
      const code = isCode(term);
      const keys = wordKeys(term);
      const beginnings = keys.filter((key) =>
        !keys.some((other) => other.length < key.length && key.startsWith(other)));
      words.push({ folded: term, code, keys, beginnings });
    });
    const stop = (word) => index().stopWords.includes(word.folded);
    return words.every(stop) ? words : words.filter((word) => !stop(word));
  }

  const matches = (word, term) => word.code ? term === word.folded :
    word.beginnings.some((key) => term.startsWith(key));
  // `term`, which `word` matches, is the word in another form, not a longer word beginning alike.
  function isFormOf(word, term) {
    if (word.code || word.keys.includes(term)) return true;
    const termKeys = wordKeys(term);
    return termKeys.includes(word.folded) || termKeys.some((key) => word.keys.includes(key));
  }
  const anyMatches = (words, term) => words.some((w) => matches(w, term));

  // About two lines of results: some words before the first match and what follows.
  function snippetAt(text, folded, at, words) {
    const { contextBefore, snippetLength } = index();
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

  // The postings of word `t` as runs: f(entry, inNames, start, count), the positions being
  // postings[t][start .. start + count).
  function forEachRun(postings, f) {
    for (let p = 0; p < postings.length; p += 2 + postings[p + 1])
      f(postings[p] >> 1, postings[p] & 1, p + 2, postings[p + 1]);
  }

  // The hits for `query`, at most `limit` of them, the most relevant first (see
  // SearchIndex::search): more of the words, the title, the words' own forms, how often, how
  // close together, then the order of the sections.
  function search(query, limit = Infinity) {
    const { items, words: terms, postings, sections, frequencyCap } = index();
    const words = queryWords(query);
    if (words.length === 0) return { hits: [], total: 0, partial: false };
    const n = items.length;
    const found = new Uint16Array(n);
    const named = new Uint16Array(n);
    const formed = new Uint16Array(n);
    const often = new Uint16Array(n);
    const times = new Uint32Array(n);
    const foundBy = new Int32Array(n).fill(-1);
    const namedBy = new Int32Array(n).fill(-1);
    const formedBy = new Int32Array(n).fill(-1);
    const matched = [];
    words.forEach((word, w) => {
      for (const key of word.code ? [word.folded] : word.beginnings) {
        for (let t = lowerBound(terms, key);
          t < terms.length && (word.code ? terms[t] === key : terms[t].startsWith(key)); t++) {
          matched.push([w, t]);
          const form = isFormOf(word, terms[t]);
          forEachRun(postings[t], (e, inNames, start, count) => {
            if (foundBy[e] !== w) {
              foundBy[e] = w;
              found[e]++;
              times[e] = 0;
            }
            if (form && formedBy[e] !== w) {
              formedBy[e] = w;
              formed[e]++;
            }
            if (inNames && namedBy[e] !== w) {
              namedBy[e] = w;
              named[e]++;
            }
            const before = Math.min(times[e], frequencyCap);
            times[e] += count;
            often[e] += Math.min(times[e], frequencyCap) - before;
          });
        }
      }
    });

    // The items that hold every word; when there are none, those that hold any.
    const all = words.length;
    const least = found.includes(all) ? all : 1;
    const ranked = [];
    for (let e = 0; e < n; e++) if (found[e] >= least) ranked.push(e);
    const partial = least < all && ranked.length > 0;

    // How close together an item holds its words: the fewest words from the first to the last
    // in a stretch that holds each of them.
    const span = new Uint32Array(n);
    if (words.length > 1) {
      const places = [];
      for (const [w, t] of matched) {
        const runs = postings[t];
        forEachRun(runs, (e, inNames, start, count) => {
          if (found[e] < Math.max(least, 2)) return;
          for (let i = 0; i < count; i++) places.push([e, runs[start + i], w]);
        });
      }
      places.sort((a, b) => a[0] - b[0] || a[1] - b[1]);
      for (let first = 0; first < places.length;) {
        const e = places[first][0];
        let end = first;
        while (end < places.length && places[end][0] === e) end++;
        const inWindow = new Array(words.length).fill(0);
        let held = 0;
        let best = 0xffffffff;
        for (let from = first, to = first; to < end; to++) {
          if (inWindow[places[to][2]]++ === 0) held++;
          while (held === found[e]) {
            best = Math.min(best, places[to][1] - places[from][1]);
            if (--inWindow[places[from++][2]] === 0) held--;
          }
        }
        span[e] = best;
        first = end;
      }
    }

    const inTitle = (e) => named[e] === found[e];
    ranked.sort((a, b) => found[b] - found[a] || inTitle(b) - inTitle(a) ||
      formed[b] - formed[a] || often[b] - often[a] || span[a] - span[b] || a - b);
    const hits = ranked.slice(0, limit).map((e) => {
      const [section, title, url, names, body] = items[e];
      return {
        section: sections[section], title, url,
        snippet: snippetOf(title, names, body, words), inTitle: inTitle(e),
      };
    });
    return { hits, total: ranked.length, partial };
  }

  return { search, queryWords, ready: () => Boolean(index()) };
})();
if (typeof module !== "undefined") module.exports = KolbixSearch;
