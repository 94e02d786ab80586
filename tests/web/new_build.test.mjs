// A new build served replaces the page's offline copy in Chromium. A file of its own: it spends most of its time
// waiting for Chromium to look for the new worker, so that ./test runs it beside the other browser tests.
// Needs the web build (cmake --build --preset web) and Debian's chromium; `node --test` runs it.
import assert from "node:assert/strict";
import { after, test } from "node:test";

import { launchBrowser, phone, serveSite } from "./support.mjs";

const kPhone = {width: 390, height: 844};
const kPlayingRatio = 1;  // as the page's tests that play: the worker does not depend on it

const site = await serveSite();
const browser = await launchBrowser();
after(() => Promise.all([browser.close(), site.close()]));

test("a new build served replaces the offline copy", async () => {
    const context = await browser.newContext(phone(kPhone, kPlayingRatio));
    const page = await context.newPage();
    await page.goto(site.url + "/");
    await page.waitForFunction(() => window.hueward?.state.frames > 3, null, {timeout: 60_000});
    const cacheNames = () => page.evaluate(() => caches.keys());
    await page.evaluate(() => navigator.serviceWorker.ready);
    const [first] = await cacheNames();
    assert.match(first, /^hueward-[0-9a-f]{16}$/);

    // The next build: another fingerprint in the worker, another page. The browser looks for a new worker as a
    // page opens; here it is asked to, and Chromium answers once a minute has passed since the worker came.
    site.rewrite("/sw.js", (text) => text.replace(/const BUILD = "[0-9a-f]+"/, 'const BUILD = "0000000000000002"'));
    site.rewrite("/index.html", (text) => text.replace("<title>", '<meta name="build" content="2"><title>'));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    const deadline = Date.now() + 90_000;
    while ((await cacheNames()).join() !== "hueward-0000000000000002") {
        assert.ok(Date.now() < deadline, `the caches are still ${await cacheNames()}`);
        await page.waitForTimeout(250);
    }
    await context.setOffline(true);
    await page.reload();
    assert.equal(await page.getAttribute('meta[name="build"]', "content"), "2");
    await page.waitForFunction(() => window.hueward?.state.frames > 3, null, {timeout: 60_000});
    site.rewrite("/sw.js", null);
    site.rewrite("/index.html", null);
    await context.close();
});
