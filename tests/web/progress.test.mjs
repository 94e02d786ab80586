// The stored progress across the browser's tabs: the first tab open owns it and saves it; another plays what is
// stored, saves nothing and says so, with the browser's Web Locks and, where there are none, with the tabs' storage
// events. And stored values that the game cannot reach are set aside rather than played.
// Needs the web build (cmake --build --preset web) and Debian's chromium; `node --test` runs it.
import assert from "node:assert/strict";
import { after, test } from "node:test";

import { launchBrowser, serveSite, shotPath } from "./support.mjs";

const kPhone = {width: 390, height: 844};
const kSettingsItem = "hueward.settings";

const site = await serveSite();
const browser = await launchBrowser();
after(() => Promise.all([browser.close(), site.close()]));

const state = (page) => page.evaluate(() => window.hueward.state);
const stored = (page) => page.evaluate((item) => localStorage.getItem(item), kSettingsItem);
const noticeShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById("notice")).display !== "none");

async function openGame(page) {
    await page.goto(site.url + "/");
    await page.waitForFunction(() => window.hueward?.state.frames > 3, null, {timeout: 60_000});
}

// Clicks a button of the state's list once it stands still (the settings menu's toggles fan out).
async function click(page, name) {
    let last = null;
    const deadline = Date.now() + 20_000;
    for (;;) {
        const now = await state(page);
        const at = now.buttons[name];
        if (at && last && Math.abs(at.x - last.x) < 1 && Math.abs(at.y - last.y) < 1) {
            await page.mouse.click(at.x, at.y);
            return;
        }
        assert.ok(Date.now() < deadline, `no ${name} button to click: ${JSON.stringify(now.buttons)}`);
        last = at ?? null;
        await page.waitForFunction((seen) => window.hueward.state.frames > seen, now.frames, {timeout: 10_000});
    }
}

// The sound toggle pressed through the settings menu (opened first when it is closed), as a player does: a setting
// saved at once where saving is on.
async function toggleSound(page) {
    await page.bringToFront();
    if (!(await state(page)).buttons.sound) await click(page, "settings");
    await click(page, "sound");
    await page.waitForTimeout(300);
}

const ways = [
    {name: "the browser's Web Locks", hide: false},
    {name: "the tabs' storage events, without Web Locks", hide: true},
];

for (const way of ways) {
    test(`with ${way.name}, the first tab saves and another plays without saving, saying so`, async () => {
        const context = await browser.newContext({viewport: kPhone});
        if (way.hide) await context.addInitScript(() => { delete Navigator.prototype.locks; });
        await context.addInitScript((item) => {
            if (localStorage.getItem(item) === null)
                localStorage.setItem(item, JSON.stringify({level: 2, money: 400, sound: 1, vibration: 1}));
        }, kSettingsItem);
        const first = await context.newPage();
        await openGame(first);
        assert.equal(await first.evaluate(() => "locks" in navigator), !way.hide);

        const second = await context.newPage();
        await openGame(second);
        await second.waitForFunction(() => window.huewardTabs.owns() !== null, null, {timeout: 10_000});
        assert.equal(await second.evaluate(() => window.huewardTabs.owns()), false);
        assert.equal(await noticeShown(second), true);
        assert.match(await second.textContent("#notice"), /open in another tab/);
        await first.waitForFunction(() => window.huewardTabs.owns() !== null, null, {timeout: 10_000});
        assert.equal(await first.evaluate(() => window.huewardTabs.owns()), true);
        assert.equal(await noticeShown(first), false);
        assert.equal((await state(second)).level, 2, "the second plays what is stored");
        assert.equal((await state(second)).money, 200);

        // A setting changed in the second tab is not saved over the first's progress; one changed in the first is.
        const before = await stored(first);
        await toggleSound(second);
        assert.equal(await stored(second), before);
        if (!way.hide) await second.screenshot({path: shotPath("web-second-tab.png")});
        await toggleSound(first);
        await first.waitForFunction((item) => JSON.parse(localStorage.getItem(item)).sound === 0, kSettingsItem,
                                    {timeout: 10_000});

        // Once the first tab is gone, a tab opened then owns the progress; the second goes on without saving.
        await first.close();
        const third = await context.newPage();
        await openGame(third);
        await third.waitForFunction(() => window.huewardTabs.owns() !== null, null, {timeout: 10_000});
        assert.equal(await third.evaluate(() => window.huewardTabs.owns()), true);
        assert.equal(await noticeShown(third), false);
        await toggleSound(third);
        await third.waitForFunction((item) => JSON.parse(localStorage.getItem(item)).sound === 1, kSettingsItem,
                                    {timeout: 10_000});
        const kept = await stored(third);
        await toggleSound(second);
        assert.equal(await stored(third), kept);
        await context.close();
    });
}

test("stored values the game cannot reach are set aside, and the game starts afresh", async () => {
    const context = await browser.newContext({viewport: kPhone});
    const damaged = JSON.stringify({level: 2147483647, money: -1000, sound: 1, vibration: 1});
    await context.addInitScript(([item, text]) => {
        if (sessionStorage.getItem("seeded")) return;
        sessionStorage.setItem("seeded", "1");
        localStorage.setItem(item, text);
    }, [kSettingsItem, damaged]);
    const page = await context.newPage();
    await openGame(page);
    assert.equal((await state(page)).level, 1);
    await toggleSound(page);
    await page.waitForFunction((item) => localStorage.getItem(item + ".damaged") !== null, kSettingsItem,
                               {timeout: 10_000});
    assert.equal(await page.evaluate((item) => localStorage.getItem(item + ".damaged"), kSettingsItem), damaged);
    assert.equal(JSON.parse(await stored(page)).sound, 0);
    await context.close();
});
