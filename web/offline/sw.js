// The page offline: this worker keeps every file of the site in a cache of
// its build's own, and answers the page from there, the network only for
// what it does not hold. A new build's worker (its version differs) fills a
// cache of its own and then drops the old one whole. It fetches every file
// past the browser's HTTP cache: a static server that says nothing of
// caching lets the browser take a file a week old as fresh, which would
// keep the old build's file under the new build's name.
const version = "__VERSION__";
const files = __FILES__;
const cacheName = `sorting-demos-${version}`;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The page's address names its program (?program=listsort): one page for
// them all.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET" || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((kept) => kept ?? fetch(event.request)),
  );
});
