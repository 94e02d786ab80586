// The tutorial's second hand in headless Chromium: once the first build spot is tapped, its tip is on the build
// panel's red button at the pixel ratios and screen sizes of real phones and tablets, where the page's pixels are
// many more than the interface's reference.
// Needs the web build (cmake --build --preset web) and Debian's chromium; `node --test` runs it.
import assert from "node:assert/strict";
import { test } from "node:test";

import { launchBrowser, phone, serveSite, shotPath } from "./support.mjs";

const kReferenceWidth = 1080;  // the interface's canvas units across the screen
const kRedButton = 130;        // canvas units across the red button

const state = (page) => page.evaluate(() => window.hueward.state);

// Waits until a button of the state stands still (the panel fans out from the tap) and returns the state then.
async function settled(page, name) {
    let last = null;
    for (;;) {
        const now = await state(page);
        const at = now.buttons[name];
        if (at && last && Math.abs(at.x - last.x) < 0.5 && Math.abs(at.y - last.y) < 0.5) return now;
        last = at ?? null;
        await page.waitForFunction((seen) => window.hueward.state.frames > seen, now.frames, {timeout: 30_000});
    }
}

const screens = [
    {name: "iPad at pixel ratio 2", viewport: {width: 820, height: 1180}, ratio: 2},
    {name: "Android 412 x 915 at pixel ratio 3.5", viewport: {width: 412, height: 915}, ratio: 3.5},
    {name: "phone at pixel ratio 3", viewport: {width: 390, height: 844}, ratio: 3},
];

// One page a screen, each a subtest of one run of the browser.
test("the second hand points at the red button at every pixel ratio", {timeout: 600_000}, async (t) => {
    const site = await serveSite();
    const browser = await launchBrowser();
    try {
        for (const screen of screens) await t.test(screen.name, () => pointsAtRed(site, browser, screen));
    } finally {
        await browser.close();
        await site.close();
    }
});

async function pointsAtRed(site, browser, screen) {
    const context = await browser.newContext(phone(screen.viewport, screen.ratio));
    const page = await context.newPage();
    await page.goto(site.url + "/?level=1");
    await page.waitForFunction(() => window.hueward?.state.frames > 3, null, {timeout: 120_000});
    const tap = (at) => page.touchscreen.tap(at.x, at.y);

    await tap((await settled(page, "start")).buttons.start);
    await page.waitForFunction(() => window.hueward.state.hands[0] !== null, null, {timeout: 60_000});
    await tap((await state(page)).spots[0]);
    const open = await settled(page, "red");
    await page.screenshot({path: shotPath(`hand-red-${screen.viewport.width}x${screen.ratio}.png`)});

    const tip = open.hands[1];
    const red = open.buttons.red;
    assert.ok(tip, "the second hand shows");
    assert.equal(open.hands[0], null, "the first hand has gone");
    const box = await page.evaluate(() => document.querySelector("canvas").getBoundingClientRect().width);
    const radius = (kRedButton / 2) * (box / kReferenceWidth);
    const off = Math.hypot(tip.x - red.x, tip.y - red.y);
    assert.ok(off < radius, `the tip is ${off.toFixed(1)} CSS pixels from the red button's middle, ` +
                            `beyond its radius of ${radius.toFixed(1)}`);
    await context.close();
}
