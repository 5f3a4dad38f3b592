"use strict";
// Keeps the whole handbook for reading offline. The site writer puts in the edition's name and
// its files; a new edition changes this file, so the browser installs it as a new worker, which
// fetches the new edition whole before it takes over and drops the old one.
const edition = "kolbix-@EDITION@";
const files = @FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(edition).then((cache) => cache.addAll(files))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("kolbix-") &&
      name !== edition).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept copy first: the handbook changes only with a new edition. The search page's query
// and a symbol's anchor are read by the page's script, so any query finds its page.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(edition);
    let url = new URL(request.url);
    if (url.pathname.endsWith("/")) url = new URL("index.html", url);
    const kept = await cache.match(url.href, {ignoreSearch: true});
    return kept || fetch(request);
  })());
});
