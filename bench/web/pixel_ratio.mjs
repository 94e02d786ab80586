// What a frame of the page costs at a phone's pixel ratios: level 4 mid-wave in headless Chromium (SwiftShader draws
// every pixel on the processor, as a phone's GPU pays for every pixel too), the time between animation frames once
// the wave walks, by pixel ratio. Prints one JSON line: {"ratios": {"1": ms, "2": ms, "3": ms}, "canvas": {...}} with
// the median frame in milliseconds and the canvas's drawing buffer at each. Needs the web build and Debian's
// chromium, as tests/web do.
import { launchBrowser, phone, serveSite } from "../../tests/web/support.mjs";

const kPhone = {width: 390, height: 844};
const kWaveAt = 18;   // seconds of game time: the level's start pressed at 1, the countdown of 12 and some wave
const kFrames = 40;   // animation frames timed
const kTimeout = 180_000;

const site = await serveSite();
const browser = await launchBrowser();
const ratios = {};
const canvas = {};
try {
    for (const ratio of [1, 2, 3]) {
        const context = await browser.newContext(phone(kPhone, ratio));
        const page = await context.newPage();
        await page.goto(site.url + "/?level=4");
        await page.waitForFunction(() => window.hueward?.state.buttons.start, null, {timeout: 60_000});
        const start = await page.evaluate(() => window.hueward.state.buttons.start);
        await page.touchscreen.tap(start.x, start.y);
        await page.waitForFunction((at) => window.hueward.state.seconds >= at, kWaveAt, {timeout: kTimeout});
        const frames = await page.evaluate((count) => new Promise((done) => {
            const times = [];
            const step = (now) => {
                times.push(now);
                if (times.length <= count) requestAnimationFrame(step);
                else done(times.slice(1).map((t, i) => t - times[i]));
            };
            requestAnimationFrame(step);
        }), kFrames);
        frames.sort((a, b) => a - b);
        ratios[ratio] = frames[Math.floor(frames.length / 2)];
        canvas[ratio] = await page.evaluate(() => [document.getElementById("canvas").width,
                                                   document.getElementById("canvas").height]);
        await context.close();
    }
    console.log(JSON.stringify({ratios, canvas}));
} finally {
    await browser.close();
    await site.close();
}
