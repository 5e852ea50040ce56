// Keeps the game's files on the phone so the page opens and plays with no network after the
// first visit. The build writes the list of those files into FILES, each with a revision (a
// hash of its bytes), and every copy is kept under its revision. So a new build fetches only
// the files whose revision changed, while the old version keeps playing from the files it
// had; the new worker takes over at once, and the player gets the new game on the next visit.
// On the first visit the page hands over what it has already downloaded (the game's code), so
// nothing is fetched twice.
const FILES = __VOLTMERGE_FILES__;
const CACHE = 'voltmerge-files';
const HANDED_OVER = 'voltmerge-handover';  // what the page downloaded before any worker ran

const key = (file) => new URL(`${file}?rev=${FILES[file]}`, self.location).href;

async function revisionOf(response) {
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest).slice(0, 8), (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file at its revision: kept already, handed over by the page, or fetched. A copy whose
// bytes are not the listed revision (a server half-way through an upload) is refused, so a
// half-cached version never opens offline.
async function keep(cache, handedOver, file) {
  if (await cache.match(key(file), { ignoreVary: true })) return;
  let response = await handedOver.match(file, { ignoreVary: true });
  if (!response || (await revisionOf(response)) !== FILES[file]) {
    response = await fetch(file, { cache: 'no-cache' });
    if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
    if ((await revisionOf(response)) !== FILES[file]) throw new Error(`${file} is not the listed revision`);
  }
  await cache.put(key(file), response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const [cache, handedOver] = await Promise.all([caches.open(CACHE), caches.open(HANDED_OVER)]);
    await Promise.all(Object.keys(FILES).map((file) => keep(cache, handedOver, file)));
    await self.skipWaiting();
  })());
});

// Once in charge, the files of older revisions go, and so does what the page handed over.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const wanted = new Set(Object.keys(FILES).map(key));
    const cache = await caches.open(CACHE);
    for (const request of await cache.keys()) if (!wanted.has(request.url)) await cache.delete(request);
    for (const name of await caches.keys()) if (name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The game's own files come from the cache; anything else (and a file the cache lacks) goes
// to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let file = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (request.mode === 'navigate' || file === '') file = 'index.html';
  if (!file || !(file in FILES)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key(file), { ignoreVary: true }))
    .then((hit) => hit || fetch(request)));
});

// The page asks at every start whether a new build is out. Asked from here, a visit with no
// network fails quietly instead of leaving an error in the page's console.
self.addEventListener('message', (event) => {
  if (event.data !== 'check-for-update') return;
  event.waitUntil(fetch('sw.js', { cache: 'no-store', method: 'HEAD' })
    .then((r) => (r.ok ? self.registration.update() : null))
    .catch(() => null));
});
