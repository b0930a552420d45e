// Keeps the page's files so that it works offline once loaded. The build writes the list
// and a version from the files' contents; a new version replaces the old cache.
const VERSION = '__VERSION__';
const ERSTE_ANSICHT = __DATEIEN__;
const CACHE = 'kryptographie-' + VERSION;

self.addEventListener('install', (ereignis) => {
    ereignis.waitUntil(caches.open(CACHE).then((c) => c.addAll(ERSTE_ANSICHT)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (ereignis) => {
    ereignis.waitUntil(caches.keys()
        .then((namen) => Promise.all(namen.filter((n) => n.startsWith('kryptographie-') && n !== CACHE).map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

// The cache first; what is fetched later (the language data of "Analyse") joins it.
self.addEventListener('fetch', (ereignis) => {
    const anfrage = ereignis.request;
    if (anfrage.method !== 'GET' || new URL(anfrage.url).origin !== location.origin) return;
    ereignis.respondWith(caches.open(CACHE).then(async (c) => {
        const treffer = await c.match(anfrage, { ignoreSearch: true });
        if (treffer) return treffer;
        const antwort = await fetch(anfrage);
        if (antwort.ok) c.put(anfrage, antwort.clone());
        return antwort;
    }));
});
