// The page's speed in each browser engine, served by our own server through a slow phone link (1.6 Mbit/s, 150 ms
// a request): the bytes of a first visit, the first drawn frame after navigation on a first visit (cold) and on
// the next start (warm, from the offline worker), and the frames drawn a second while level 1 plays with a red
// turret standing, at pixel ratios 1 and 3. Each figure is the median of its runs. Prints a Markdown table and
// says which of the goals (first frame within 2.5 s, next start within 0.5 s) a figure misses.
//
// node bench/web/page_speed.mjs [--runs N] [--engines chromium,webkit,firefox]   (3 runs; all three)
// Needs the web build and scripts/setup's browsers, as tests/web do.
import { createSiteServer } from "../../app/web/serve_site.mjs";
import { kEngines, openEngine, visitTwice } from "../../tests/web/engines.mjs";
import { sitePath } from "../../tests/web/support.mjs";
import { openThrottledLink } from "../../tests/web/throttled_link.mjs";

const kPhone = {width: 390, height: 844};
const kColdGoalMs = 2500;
const kWarmGoalMs = 500;
const kFpsSeconds = 5;

const argument = (name, fallback) => {
    const at = process.argv.indexOf(name);
    return at > 0 ? process.argv[at + 1] : fallback;
};
const runs = Number(argument("--runs", 3));
const engines = argument("--engines", kEngines.join(",")).split(",");
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function loadTimes(engine, link) {
    const session = await openEngine(engine, {viewport: kPhone});
    try {
        const {first, next} = await visitTwice(session, link);
        return {cold: first.firstFrame, warm: next.firstFrame, bytes: first.bytes};
    } finally {
        await session.close();
    }
}

async function framesPerSecond(engine, url, pixelRatio) {
    const session = await openEngine(engine, {viewport: kPhone, pixelRatio});
    try {
        await session.goto(url + "/");
        await session.waitFor(() => window.hueward?.state.buttons.start, null, 60_000, "START");
        const ratio = await session.evaluate(() => devicePixelRatio);
        await session.tap(await session.evaluate(() => window.hueward.state.buttons.start));
        await session.waitFor(() => !window.hueward.state.buttons.start, null, 20_000, "START to go");
        await session.tap(await session.evaluate(() => window.hueward.state.spots[0]));
        const red = await session.waitFor(() => window.hueward.state.buttons.red, null, 20_000, "the build panel");
        await new Promise((settled) => setTimeout(settled, 600));  // the panel fans out
        await session.tap(await session.evaluate(() => window.hueward.state.buttons.red) ?? red);
        const counted = await session.evaluate((seconds) => new Promise((done) => {
            const first = window.hueward.state.frames;
            setTimeout(() => done(window.hueward.state.frames - first), seconds * 1000);
        }), kFpsSeconds);
        return {fps: counted / kFpsSeconds, ratio};
    } finally {
        await session.close();
    }
}

const server = createSiteServer(sitePath);
await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
const direct = `http://127.0.0.1:${server.address().port}`;
const link = await openThrottledLink(direct);
const rows = [];
const misses = [];
try {
    for (const engine of engines) {
        const loads = [];
        for (let i = 0; i < runs; ++i) loads.push(await loadTimes(engine, link));
        const fps = {};
        for (const pixelRatio of [1, 3]) {
            const measured = [];
            for (let i = 0; i < runs; ++i) measured.push(await framesPerSecond(engine, direct, pixelRatio));
            fps[pixelRatio] = {fps: median(measured.map((m) => m.fps)), ratio: measured[0].ratio};
        }
        const cold = median(loads.map((load) => load.cold));
        const warm = median(loads.map((load) => load.warm));
        if (cold > kColdGoalMs) misses.push(`${engine}: first frame ${cold.toFixed(0)} ms, goal ${kColdGoalMs}`);
        if (warm > kWarmGoalMs) misses.push(`${engine}: next start ${warm.toFixed(0)} ms, goal ${kWarmGoalMs}`);
        const fpsCell = (pixelRatio) => fps[pixelRatio].ratio === pixelRatio
                                            ? fps[pixelRatio].fps.toFixed(1)
                                            : `${fps[pixelRatio].fps.toFixed(1)} (drawn at ${fps[pixelRatio].ratio})`;
        rows.push(`| ${engine} | ${median(loads.map((load) => load.bytes))} | ${(cold / 1000).toFixed(2)} | ` +
                  `${(warm / 1000).toFixed(2)} | ${fpsCell(1)} | ${fpsCell(3)} |`);
        console.error(`${engine}: ${JSON.stringify({loads, fps})}`);
    }
} finally {
    await link.close();
    server.closeAllConnections();
    server.close();
}
console.log("| engine | first visit, bytes | first frame, cold (s) | first frame, warm (s) | fps at ratio 1 | fps at ratio 3 |");
console.log("|---|---:|---:|---:|---:|---:|");
for (const row of rows) console.log(row);
for (const miss of misses) console.log(`missed: ${miss}`);
