'use strict';
// Keeps a copy of the game so a later visit plays offline. The build writes its own stamp into
// this file: a new build is a new worker, which fetches the new files and drops the old copy.
const build = '@QM_BUILD@';
const copy = `quillmarsh-${build}`;
const files = ['./', 'index.html', 'save.js', 'loader.js', 'page.js', 'quillmarsh-data.js', 'quillmarsh.js',
  'quillmarsh.wasm', 'quillmarsh.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

// A copy that did not come whole is dropped; the next visit tries again.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(copy).then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting(), (err) => caches.delete(copy).then(() => { throw err; })));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('quillmarsh-') && n !== copy).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The copy first, the network for anything it does not hold; the page's query (?test, ?density)
// does not make another file.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(copy)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
