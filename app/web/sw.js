// Keeps the game's files on the phone so the page opens and plays with no network after the
// first visit. The build writes its own fingerprint into BUILD (a hash of every file below),
// so new files make a new worker: it caches them whole while the old version keeps playing,
// takes over at once, and the player gets the new game on the next visit.
const BUILD = '__VOLTMERGE_BUILD__';
const CACHE = `voltmerge-${BUILD}`;
const FILES = ['./', 'index.html', 'voltmerge.js', 'voltmerge.wasm', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png'];

self.addEventListener('install', (event) => {
  // All or nothing: a half-cached version would open broken offline. The HTTP cache is
  // bypassed so the new worker never stores a stale copy of a file next to fresh ones.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('voltmerge-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The game's own files come from the cache; anything else (and a file the cache lacks) goes
// to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: request.mode === 'navigate' })
      .then((hit) => hit || fetch(request))));
});
