// Keeps the page's files so that the game starts offline after the first visit. The build writes its own
// fingerprint below: a new build is a new worker, which fetches the new files, takes over and drops the old ones.
const BUILD = "@HUEWARD_BUILD@";
const CACHE = "hueward-" + BUILD;
const FILES = ["./", "index.html", "hueward.js", "hueward.wasm", "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
    event.waitUntil(
        caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: "reload"}))))
            .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names.filter((name) => name.startsWith("hueward-") && name !== CACHE)
                                              .map((name) => caches.delete(name))))
            .then(() => self.clients.claim()));
});

// The page's own files come from the cache (the address's switches do not matter for that); anything else, and
// a file the cache lacks, from the network.
self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(
        caches.open(CACHE)
            .then((cache) => cache.match(request, {ignoreSearch: true}))
            .then((cached) => cached || fetch(request)));
});
