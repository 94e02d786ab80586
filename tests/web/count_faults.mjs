// Starts the page again and again in one engine and counts the starts on which the program faults (a WebAssembly
// trap, which the page shows as "Hueward stopped (...)"), with each fault's message and stack. For a fault that
// comes once in many starts; not a test. The page is served as the browser tests serve it (our server, packed
// files), through the slow phone link with --link. Each start is a load of the page in a session that is kept for
// `--reload` starts (the first one a first visit, the others from the offline worker), then opened anew (a new
// browser, empty caches); `--sessions` of them run at once. A start counts as good once the game has drawn
// `--frames` frames (and with `--play S`, once START is tapped, a red turret built and S seconds of game time played).
//   node tests/web/count_faults.mjs --engine webkit --starts 200 [--sessions 3] [--reload 20] [--frames 60] [--link]
//                                   [--play S]
// HUEWARD_SITE names the built page's folder (else build/web/site). Exits 1 if any start faulted or hung.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";

import { createSiteServer } from "../../app/web/serve_site.mjs";
import { kEngines, openEngine } from "./engines.mjs";
import { sitePath } from "./support.mjs";
import { openThrottledLink } from "./throttled_link.mjs";

const {values: options} = parseArgs({options: {
    engine: {type: "string", default: "webkit"},
    starts: {type: "string", default: "200"},
    sessions: {type: "string", default: "3"},
    reload: {type: "string", default: "20"},
    frames: {type: "string", default: "60"},
    link: {type: "boolean", default: false},
    play: {type: "string"},
}});
const engine = options.engine;
if (!kEngines.includes(engine)) throw new Error(`--engine ${engine}: not one of ${kEngines.join(", ")}`);
const [starts, sessions, reloads, frames] = ["starts", "sessions", "reload", "frames"].map((name) => {
    const value = Number(options[name]);
    if (!Number.isInteger(value) || value < 1) throw new Error(`--${name} ${options[name]}: not a whole number above 0`);
    return value;
});

// Each fault's stack is kept where the loop can read it: the page itself only shows the message.
const kKeepFaults = `<script>
window.huewardFaults = [];
window.huewardOwnsSaid = [];
// The last calls the program made to the page's functions (imports), for where a fault came.
window.huewardTrail = [];
function keepTrail(imports) {
    for (const [module, functions] of Object.entries(imports))
        for (const [name, call] of Object.entries(functions)) {
            if (typeof call !== "function") continue;
            functions[name] = function (...args) {
                window.huewardTrail.push(call.name || module + "." + name);
                if (window.huewardTrail.length > 30) window.huewardTrail.shift();
                return call.apply(this, args);
            };
        }
}
addEventListener("error", (event) => window.huewardFaults.push(String(event.error?.stack ?? event.message)));
addEventListener("unhandledrejection", (event) => window.huewardFaults.push(String(event.reason?.stack ?? event.reason)));
</script>`;
// A copy of the site whose page keeps them (served unpacked: its packed copies are left out).
const folder = mkdtempSync(join(tmpdir(), "hueward-faults-"));
cpSync(sitePath, folder, {recursive: true});
const page = join(folder, "index.html");
writeFileSync(page, readFileSync(page, "utf8").replace("<script>", kKeepFaults + "<script>")
    .replace('fail("Hueward stopped as it started ("',
             'window.huewardFaults.push(String(error.stack)); fail("Hueward stopped as it started ("')
    .replace("instantiateWasm(imports, receive) {", "instantiateWasm(imports, receive) { keepTrail(imports);")
    .replace("return owns === null ? -1 : owns ? 1 : 0;",
             "const said = owns === null ? -1 : owns ? 1 : 0; window.huewardOwnsSaid.push(said); return said;"));
rmSync(page + ".br");
rmSync(page + ".gz");
const server = createSiteServer(folder);
await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
const direct = `http://127.0.0.1:${server.address().port}`;
const link = options.link ? await openThrottledLink(direct) : null;
const url = link ? link.url : direct;

// What the page says once it has given up (with the faults kept), else the game's state once `want` holds of it:
// {frames: N} drawn, {button: NAME} shown, {moneyBelow: M}, {seconds: S} of game time played or the level decided.
const look = (want) => {
    const message = document.getElementById("message")?.textContent ?? "";
    if (message) {
        const stored = Object.fromEntries(Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)]));
        return {message, faults: [...(window.huewardFaults ?? []),
                                  "the page told the program whether it owns the progress: " + window.huewardOwnsSaid,
                                  "stored: " + JSON.stringify(stored),
                                  "memory: " + (typeof wasmMemory === "undefined" ? "?" : wasmMemory.buffer.byteLength),
                                  "the last calls out: " + window.huewardTrail.join(" ")]};
    }
    const state = window.hueward?.state;
    if (!state) return null;
    const reached = want.frames !== undefined ? state.frames >= want.frames
                  : want.button !== undefined ? Boolean(state.buttons[want.button])
                  : want.moneyBelow !== undefined ? state.money < want.moneyBelow
                  : state.seconds >= want.seconds || state.outcome !== "none";
    return reached ? {state} : null;
};

class Faulted extends Error {}

async function until(session, want, timeoutMs = 60_000) {
    const seen = await session.waitFor(look, want, timeoutMs, JSON.stringify(want));
    if (seen.message) throw Object.assign(new Faulted(seen.message), {faults: seen.faults});
    return seen.state;
}

// Taps a button once it stands still (the build panel fans out from its spot); returns the state it was tapped in.
async function tapButton(session, name) {
    let last = null;
    for (;;) {
        const now = await until(session, {button: name});
        const at = now.buttons[name];
        if (last && Math.abs(at.x - last.x) < 1 && Math.abs(at.y - last.y) < 1) {
            await session.tap(at);
            return now;
        }
        last = at;
        await until(session, {frames: now.frames + 1});
    }
}

// One start: the frames drawn, then with --play START, a red turret on the first spot and game time played.
async function start(session) {
    await until(session, {frames});
    if (!options.play) return;
    await tapButton(session, "start");
    await session.tap((await until(session, {frames: 0})).spots[0]);
    const pressed = await tapButton(session, "red");
    await until(session, {moneyBelow: pressed.money});
    await until(session, {seconds: Number(options.play)}, 240_000);
}

let next = 0;
let stopping = false;
const seen = {good: 0, faulted: 0, hung: 0};
async function worker() {
    while (next < starts && !stopping) {
        const session = await openEngine(engine, {viewport: {width: 390, height: 844}});
        try {
            for (let round = 0; round < reloads && next < starts && !stopping; ++round) {
                const number = ++next;
                await (round === 0 ? session.goto(url + "/") : session.reload());
                try {
                    await start(session);
                    seen.good += 1;
                } catch (error) {
                    if (stopping) break;  // a browser that went with the stop
                    const faulted = error instanceof Faulted;
                    seen[faulted ? "faulted" : "hung"] += 1;
                    console.log(`start ${number} (load ${round + 1} of its session): ${error.message}` +
                                (faulted ? "\n" + error.faults.join("\n---\n") : ""));
                    if (!faulted) break;  // a fresh session for the next start
                }
            }
        } finally {
            await session.close().catch(() => {});
        }
    }
}
const begun = Date.now();
const summary = () => JSON.stringify({engine, site: sitePath, link: options.link, reload: reloads,
                                      play: options.play ?? null, starts: seen.good + seen.faulted + seen.hung,
                                      ...seen, seconds: Math.round((Date.now() - begun) / 1000)});
// Told to stop (SIGTERM), it ends the starts under way, closes the browsers and says what it has seen.
process.on("SIGTERM", () => { stopping = true; });
await Promise.all(Array.from({length: sessions}, worker));
await link?.close();
server.closeAllConnections();
await new Promise((closed) => server.close(closed));
rmSync(folder, {recursive: true, force: true});
console.log(summary());
process.exit(seen.faulted + seen.hung > 0 ? 1 : 0);
