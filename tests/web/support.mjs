// What the browser tests share: the built page served on loopback, Debian's Chromium with WebGL 2 through
// SwiftShader, a phone's browser context.
import { accessSync, constants, mkdirSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { delimiter, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

const root = resolve(fileURLToPath(new URL("../..", import.meta.url)));
const site = resolve(process.env.HUEWARD_SITE ?? join(root, "build/web/site"));
// The built page's folder (HUEWARD_SITE, else build/web/site).
export const sitePath = site;

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
};

// Serves the page's folder on 127.0.0.1 at a free port; resolves to {url, close, rewrite}. rewrite(path, change)
// serves that file's text as change(text) makes it from then on, as a new build would.
export function serveSite() {
    statSync(join(site, "index.html"));  // a missing build fails here, by name
    const rewrites = new Map();
    const server = createServer((request, response) => {
        const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        const file = normalize(join(site, path.endsWith("/") ? path + "index.html" : path));
        if (!file.startsWith(site + sep)) {
            response.writeHead(403).end();
            return;
        }
        let body;
        try {
            body = readFileSync(file);
        } catch {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {
            "Content-Type": types[extname(file)] ?? "application/octet-stream",
            "Cache-Control": "no-cache",
        });
        const change = rewrites.get(file.slice(site.length).replaceAll(sep, "/"));
        response.end(change ? change(body.toString()) : body);
    });
    return new Promise((done) => {
        server.listen(0, "127.0.0.1", () => {
            done({
                url: `http://127.0.0.1:${server.address().port}`,
                close: () => new Promise((closed) => server.close(closed)),
                rewrite: (path, change) => rewrites.set(path, change),
            });
        });
    });
}

// The browser: HUEWARD_CHROMIUM, else the first chromium on PATH.
function findChromium() {
    if (process.env.HUEWARD_CHROMIUM) return process.env.HUEWARD_CHROMIUM;
    for (const folder of (process.env.PATH ?? "").split(delimiter)) {
        const candidate = join(folder, "chromium");
        try {
            accessSync(candidate, constants.X_OK);
            return candidate;
        } catch {}
    }
    throw new Error("no chromium on PATH (scripts/setup installs Debian's; HUEWARD_CHROMIUM names another)");
}

export function launchBrowser() {
    // Headless needs no display, and a stale DISPLAY (a test display that has gone) stops it from drawing.
    const env = {...process.env};
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    return chromium.launch({
        executablePath: findChromium(),
        env,
        args: [
            // WebGL 2 without a GPU.
            "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            // This machine has no network beyond loopback: no calls home.
            "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
            "--disable-quic",
        ],
    });
}

// A phone's browser: its viewport, its pixel ratio (3 unless told), touch.
export function phone(viewport, pixelRatio = 3) {
    return {viewport, deviceScaleFactor: pixelRatio, isMobile: true, hasTouch: true};
}

// Where a test's screenshots go: build/web/shots/.
export function shotPath(name) {
    const folder = join(root, "build/web/shots");
    mkdirSync(folder, {recursive: true});
    return join(folder, name);
}

// Records what the page asks of the phone: every navigator.vibrate call (window.buzzes) and every Web Audio
// context it makes (window.sounds; each says so on the console, for soundMade), before the page's own script runs.
const kSoundMade = "hueward test: a sound context is made";
export function recordBuzzesAndSound(context) {
    return context.addInitScript((kSoundMade) => {
        window.buzzes = [];
        navigator.vibrate = (pattern) => { window.buzzes.push(pattern); return true; };
        const Audio = window.AudioContext;
        window.sounds = [];
        window.AudioContext = class extends Audio {
            constructor(...options) {
                super(...options);
                window.sounds.push(this);
                console.debug(kSoundMade);
            }
        };
    }, kSoundMade);
}

// Resolves once the page has made a sound context, asking the page nothing: every question Playwright puts to a
// page counts as the user's gesture, which would let the sound start.
export function soundMade(page) {
    return page.waitForEvent("console", {predicate: (message) => message.text() === kSoundMade, timeout: 60_000});
}

// Tells the page it went hidden (true) or came back (false), as a browser does when the player switches away.
export function setPageHidden(page, hidden) {
    return page.evaluate((away) => {
        Object.defineProperty(document, "hidden", {configurable: true, get: () => away});
        Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (away ? "hidden" : "visible")});
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
}
