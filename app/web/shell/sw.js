// Keeps the page's files so that the game starts offline after the first visit. The build writes its own
// fingerprint and the files' versions below: a new build is a new worker, which fetches the new files, takes over
// and drops the old ones.
const BUILD = "@HUEWARD_BUILD@";
const CACHE = "hueward-" + BUILD;
// The page is the one file without a version; it is also kept as index.html, which the same bytes answer.
const PAGE = "./";
const FILES = ["hueward.js?v=@HUEWARD_JS_VERSION@", "hueward.wasm?v=@HUEWARD_WASM_VERSION@",
               "manifest.webmanifest?v=@HUEWARD_MANIFEST_VERSION@", "icon-192.png?v=@HUEWARD_ICON_192_VERSION@",
               "icon-512.png?v=@HUEWARD_ICON_512_VERSION@"];

// A file crosses the network once. On the first visit the page registers the worker once it has drawn and hands
// over the program's files it downloaded (the cache "hueward-handoff"); another versioned file is taken from the
// browser's HTTP cache as it stands, where the browser's own download left it, else fetched; index.html itself is
// asked for again, which costs a "not modified" answer while it has not changed.
async function keep(cache, handoff, file) {
    let response = await handoff.match(file);
    if (!response) {
        response = await fetch(new Request(file, {cache: file === PAGE ? "no-cache" : "force-cache"}));
        if (!response.ok) throw new Error(file + ": " + response.status);
    }
    await cache.put(file, response);
}

self.addEventListener("install", (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        const handoff = await caches.open("hueward-handoff");
        await Promise.all([PAGE, ...FILES].map((file) => keep(cache, handoff, file)));
        await cache.put("index.html", await cache.match(PAGE));
        await caches.delete("hueward-handoff");
        await self.skipWaiting();
    })());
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
