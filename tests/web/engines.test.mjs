// The page in each of the three engines that phones run (Chromium, WebKit, Gecko), served by our own server
// through a slow phone link (1.6 Mbit/s, 150 ms a request): the first visit downloads each file once, packed; the
// next start comes from the offline worker without the network; the page draws a game frame, START is tapped, a
// red turret is built and level 1 is played to its end. An engine that cannot run here fails, saying why.
// Needs the web build and scripts/setup's browsers; `node --test tests/web/` runs it.
import assert from "node:assert/strict";
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { codingWeights, createSiteServer } from "../../app/web/serve_site.mjs";
import { kEngines, openEngine, visitTwice } from "./engines.mjs";
import { sitePath, shotPath } from "./support.mjs";
import { openThrottledLink } from "./throttled_link.mjs";

const kPhone = {width: 390, height: 844};
const kFirstSpot = 0;           // level 1's first build spot, where the tutorial's hand points
const kFirstVisitSlack = 1.05;  // a first visit may cost this much more than the packed site: headers, a re-check
const kLevelTimeout = 240_000;  // ms of real time; software GL draws a phone screen at a few frames a second

let server, link;
before(async () => {
    server = createSiteServer(sitePath);
    await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
    link = await openThrottledLink(`http://127.0.0.1:${server.address().port}`);
});
after(async () => {
    await link?.close();
    server?.closeAllConnections();
    await new Promise((closed) => server?.close(closed));
});

// What the whole site weighs as our server sends it to a browser that accepts `acceptEncoding`: each file in the
// best packing the browser takes.
function packedSiteBytes(acceptEncoding) {
    const weight = codingWeights(acceptEncoding);
    const size = (file) => statSync(join(sitePath, file)).size;
    const names = readdirSync(sitePath);
    let total = 0;
    for (const file of names.filter((name) => !/\.(br|gz)$/.test(name))) {
        const packed = [["br", ".br"], ["gzip", ".gz"]].find(([coding, suffix]) =>
            weight(coding) > 0 && names.includes(file + suffix));
        total += size(packed ? file + packed[1] : file);
    }
    return total;
}

const gameState = () => window.hueward?.state ?? null;

// The colours of the game's last frame, read back in the same animation frame in which the game drew it.
const frameColours = () => new Promise((done) => requestAnimationFrame(() => {
    const small = document.createElement("canvas");
    small.width = 45;
    small.height = 80;
    const draw = small.getContext("2d");
    draw.drawImage(document.getElementById("canvas"), 0, 0, small.width, small.height);
    const pixels = draw.getImageData(0, 0, small.width, small.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) colours.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
    done(colours.size);
}));

// Taps a button of the page's state once it stands still (the build panel fans out from its spot); returns the
// state it was tapped in.
async function tapButton(session, name) {
    let last = null;
    for (;;) {
        const now = await session.evaluate(gameState);
        const at = now.buttons[name];
        if (at && last && Math.abs(at.x - last.x) < 1 && Math.abs(at.y - last.y) < 1) {
            await session.tap(at);
            return now;
        }
        last = at ?? null;
        await session.waitFor((seen) => window.hueward.state.frames > seen, now.frames, 20_000, "a frame");
    }
}

for (const engine of kEngines) {
    test(`${engine}: a first visit downloads each file once, packed; the next start needs no network; level 1 is played by taps`,
         async (t) => {
             const session = await openEngine(engine, {viewport: kPhone});
             try {
                 const {first, next} = await visitTwice(session, link);
                 const seen = first.requests.map((request) => `${request.path} ${request.status} ${request.coding}`);
                 const accepted = first.requests[0].acceptEncoding;
                 const budget = kFirstVisitSlack * packedSiteBytes(accepted);
                 t.diagnostic(`${engine}: first frame ${first.firstFrame.toFixed(0)} ms after navigation; ` +
                              `${first.bytes} bytes (the site packed for "${accepted}": ${packedSiteBytes(accepted)}); ` +
                              seen.join(", "));
                 assert.ok(first.bytes <= budget, `a first visit of ${first.bytes} bytes, more than ${budget}`);
                 for (const program of ["/hueward.js", "/hueward.wasm"])
                     assert.equal(first.requests.filter((request) => request.path.startsWith(program)).length, 1,
                                  `${program} crosses the network once: ${seen.join(", ")}`);
                 t.diagnostic(`${engine}: the next start's first frame ${next.firstFrame.toFixed(0)} ms after ` +
                              `navigation; requests ${next.requests.map((request) => request.path).join(", ") || "none"}`);
                 assert.deepEqual(next.requests.filter((request) => !request.path.startsWith("/sw.js")), [],
                                  "the next start comes from the offline worker");

                 assert.ok(await session.evaluate(frameColours) > 8, "the game's frame is drawn, not blank");
                 assert.equal((await session.evaluate(gameState)).level, 1);
                 await tapButton(session, "start");
                 await session.waitFor(() => !window.hueward.state.buttons.start, null, 20_000, "START to go");
                 await session.tap((await session.evaluate(gameState)).spots[kFirstSpot]);
                 const pressed = await tapButton(session, "red");
                 await session.waitFor((money) => window.hueward.state.money < money, pressed.money, 20_000,
                                       "the red turret to be paid");
                 const built = await session.evaluate(gameState);
                 assert.ok(built.turrets[0] && built.spots[kFirstSpot] === null,
                           `a turret stands on the first spot: ${JSON.stringify(built)}`);
                 await session.waitFor((at) => window.hueward.state.seconds > at, built.seconds + 2, 60_000, "play");
                 await session.screenshot(shotPath(`web-${engine}-level-1.png`));
                 const end = await session.waitFor(() => window.hueward.state.outcome !== "none" && window.hueward.state,
                                                   null, kLevelTimeout, "the level's end");
                 t.diagnostic(`${engine}: level 1 ${end.outcome} after ${end.seconds.toFixed(1)} game seconds, ` +
                              `${end.frames} frames`);
                 assert.ok(["won", "lost"].includes(end.outcome));
                 assert.equal(await session.evaluate(() => document.getElementById("message").textContent), "",
                              "the page has not given up");
                 const errors = session.errors();
                 if (errors === null) t.diagnostic(`${engine}: the page's errors cannot be read in this engine`);
                 else assert.deepEqual(errors, []);
             } finally {
                 await session.close();
             }
         });
}
