"use strict";
// The web edition's search script (src/web/site/meklesana.js) against the program's own
// answers, written by search_golden: the same words and keys for each query, and the same hits
// in the same order with the same snippets.
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");

const [goldenFile, script] = process.argv.slice(2);
const golden = JSON.parse(fs.readFileSync(goldenFile, "utf8"));
globalThis.kolbixIndex = golden.index;
const search = require(path.resolve(script));

let failures = 0;
for (const expected of golden.queries) {
  try {
    const words = search.queryWords(expected.query).map(({ folded, keys }) => ({ folded, keys }));
    assert.deepEqual(words, expected.words, "words and keys");
    const result = search.search(expected.query);
    assert.equal(result.total, expected.total, "total");
    assert.equal(result.partial, expected.partial, "partial");
    assert.deepEqual(result.hits.map(({ section, title, url, snippet, inTitle }) =>
      ({ section, title, url, snippet, inTitle })), expected.hits, "hits");
    // A limit cuts the list and keeps the total.
    const three = search.search(expected.query, 3);
    assert.deepEqual(three.hits.map((hit) => hit.url), expected.hits.slice(0, 3).map((h) => h.url));
    assert.equal(three.total, expected.total);
  } catch (error) {
    failures++;
    console.error(`"${expected.query}": ${error.message}`);
  }
}
if (golden.queries.length === 0) {
  console.error("the golden file holds no queries");
  failures++;
}
console.log(`${golden.queries.length - failures} of ${golden.queries.length} queries agree`);
process.exit(failures === 0 ? 0 : 1);
