// The page's service worker: keeps this build's files so the page starts without a network after
// its first visit. It keeps only the app's own files: the start page (asked of the network first,
// so a new build comes as soon as there is one, and taken from the cache when the network fails or
// gives no answer within NetworkPatienceMs) and the files named in Files, each carrying its content's
// fingerprint in its name, from the cache. Other addresses of the site (the manifest or the
// single-file page opened as a page, anything else) go to the network untouched. Every store is
// awaited. make_site.js fills in the build and its files.
'use strict';
const Build = 'turnwise-@BUILD@';
const Files = @FILES@;
const StartPage = './';
const NetworkPatienceMs = 4000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Build).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('turnwise-') && n !== Build).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The start page's addresses: the scope itself or its index.html, with any query (the fragment never
// reaches the worker).
function isStartPage(url) {
  const scope = new URL(StartPage, self.registration.scope);
  return url.origin === scope.origin && (url.pathname === scope.pathname || url.pathname === `${scope.pathname}index.html`);
}

// The network's start page, kept for offline use; the cached one when the network fails or keeps silent.
function startPage(event) {
  const cached = () => caches.match(StartPage, { cacheName: Build });
  const network = fetch(event.request).then((response) => {
    if (!response.ok) return response;
    const copy = response.clone();
    event.waitUntil(caches.open(Build).then((cache) => cache.put(StartPage, copy)));
    return response;
  });
  event.waitUntil(network.catch(() => undefined));  // the worker lives until the network has answered
  let timer;
  const patience = new Promise((resolve) => { timer = setTimeout(resolve, NetworkPatienceMs); })
    .then(() => cached())
    .then((hit) => hit || network);  // nothing kept: the network, however long it takes
  return Promise.race([network, patience])
    .catch(() => cached().then((hit) => hit || Response.error()))
    .finally(() => clearTimeout(timer));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    if (isStartPage(url)) event.respondWith(startPage(event));
    return;
  }
  const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (!Files.includes(name)) return;
  event.respondWith(caches.match(request, { cacheName: Build }).then((hit) => hit || fetch(request)));
});
