// The browser page played in headless Chromium at a phone's size: it loads, plays level 1 by touch (turrets built
// and razed by their taps), keeps its progress across reloads and offline, plays on when the browser refuses storage,
// buzzes only with vibration on, takes the level from its address, pauses on P and says when there is no WebGL 2.
// Needs the web build (cmake --build --preset web) and Debian's chromium; `node --test` runs it.
import assert from "node:assert/strict";
import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { createSiteServer } from "../../app/web/serve_site.mjs";
import { launchBrowser, phone, recordBuzzesAndSound, serveSite, setPageHidden, shotPath, sitePath, soundMade }
    from "./support.mjs";
import { openThrottledLink } from "./throttled_link.mjs";

const kPhone = {width: 390, height: 844};
// The tests that play draw at a pixel ratio of 1: the game's rules do not depend on it, and SwiftShader draws a
// ninth of the pixels, so that a level is played in time on a two-core machine. The page's own test keeps 3.
const kPlayingRatio = 1;
// Level 1's first build spot and the hint's, where the tutorial's hands point.
const kTutorialSpots = [0, 1];
const kWinningMoney = 170;  // the in-level money a level judged by money needs at its end
const kKillReward = 15;     // what a red minion's death pays
// Game seconds after the first turret stands at which the first turret is razed for its refund: by then the whole
// wave has walked past it.
const kRazeAfter = 8.7;
const kSettingsItem = "hueward.settings";
const kLevelTimeout = 120_000;  // ms of real time; SwiftShader draws a phone screen at a few frames a second

let site;
let browser;
before(async () => {
    site = await serveSite();
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
    await site?.close();
});

const state = (page) => page.evaluate(() => window.hueward.state);
const sound = (page) => page.evaluate(() => window.sounds.map((audio) => audio.state));
const buzzes = (page) => page.evaluate(() => window.buzzes);
const stored = (page) => page.evaluate((item) => JSON.parse(localStorage.getItem(item) ?? "{}"), kSettingsItem);

async function openGame(page, path = "/") {
    await page.goto(site.url + path);
    await page.waitForFunction(() => window.hueward?.state.frames > 3, null, {timeout: 60_000});
}

// Plays the current level to its end with start and skip; returns the state at the end. between(), if given,
// runs after the start.
async function playLevel(page, tap, between = async () => {}) {
    await tapButton(page, tap, "start");
    await page.waitForTimeout(800);
    await between();
    await tapButton(page, tap, "skip");
    await page.waitForFunction(() => window.hueward.state.outcome !== "none", null, {timeout: kLevelTimeout});
    return state(page);
}

const nextFrame = (page, frames) =>
    page.waitForFunction((seen) => window.hueward.state.frames > seen, frames, {timeout: 10_000});

// Taps a button of the state's list once it stands still (the build panel's fan out from the tap); returns the state
// it was tapped in.
async function tapButton(page, tap, name) {
    let last = null;
    for (;;) {
        const now = await state(page);
        const at = now.buttons[name];
        if (at && last && Math.abs(at.x - last.x) < 1 && Math.abs(at.y - last.y) < 1) {
            await tap(at);
            return now;
        }
        last = at ?? null;
        await nextFrame(page, now.frames);
    }
}

// Builds a red turret on a build spot by its taps: the spot, then the red button. Returns the state once it stands.
async function buildRed(page, tap, spot) {
    await tap((await state(page)).spots[spot]);
    const pressed = await tapButton(page, tap, "red");
    await page.waitForFunction((money) => window.hueward.state.money < money, pressed.money, {timeout: 10_000});
    return state(page);
}

// Razes the turret of a slot by its taps: the turret, then the raze button.
async function raze(page, tap, slot) {
    await tap((await state(page)).turrets[slot]);
    const pressed = await tapButton(page, tap, "raze");
    await page.waitForFunction((money) => window.hueward.state.money > money, pressed.money, {timeout: 10_000});
}

// Records the in-level money of every frame until the level is decided (window.undecidedMoney: the last).
const recordMoney = (page) => page.evaluate(() => {
    const look = () => {
        const now = window.hueward.state;
        if (now.outcome !== "none") return;
        window.undecidedMoney = now.money;
        requestAnimationFrame(look);
    };
    look();
});

test("a phone plays level 1 by touch, stores what the money model says, and keeps it across reloads and offline",
     async (t) => {
         const context = await browser.newContext(phone(kPhone, kPlayingRatio));
         await recordBuzzesAndSound(context);
         const page = await context.newPage();
         const errors = [];
         page.on("pageerror", (error) => errors.push(error.message));
         const made = soundMade(page);
         await page.goto(site.url + "/");
         await made;
         await page.waitForFunction(() => window.hueward?.state.frames > 3, null, {timeout: 60_000});

         const first = await state(page);
         assert.equal(first.level, 1);
         assert.equal(first.outcome, "none");
         assert.ok(first.money > 0, `in-level money at the start: ${first.money}`);
         assert.equal(await page.isVisible("#loading"), false);
         assert.equal(await page.isVisible("#notice"), false);

         // Browsers hold sound back until a tap; the page's going hidden stops it, coming back starts it again.
         assert.deepEqual(await sound(page), ["suspended"]);
         const before = await stored(page);
         const tap = (at) => page.touchscreen.tap(at.x, at.y);
         await tapButton(page, tap, "start");
         await page.waitForTimeout(800);
         assert.deepEqual(await sound(page), ["running"]);
         await setPageHidden(page, true);
         await page.waitForFunction(() => window.sounds[0].state === "suspended", null, {timeout: 5_000});
         await setPageHidden(page, false);
         await page.waitForFunction(() => window.sounds[0].state === "running", null, {timeout: 5_000});

         // The tutorial's way: a red turret on the first spot starts the wave at once, a second goes on the hint's
         // spot, and the first is razed for its refund once the wave has passed it.
         const cost = first.money - (await buildRed(page, tap, kTutorialSpots[0])).money;
         const built = await state(page);
         assert.ok(cost > 0 && built.spots[kTutorialSpots[0]] === null && built.turrets[0] !== null,
                   `a turret stands on the first spot: ${JSON.stringify(built)}`);
         const second = await buildRed(page, tap, kTutorialSpots[1]);
         assert.ok(second.spots[kTutorialSpots[1]] === null && second.turrets[1] !== null,
                   `a turret stands on the hint's spot: ${JSON.stringify(second)}`);
         await page.waitForTimeout(2_000);
         await page.screenshot({path: shotPath("web-level-1.png")});
         await recordMoney(page);
         await page.waitForFunction((at) => window.hueward.state.seconds >= at, built.seconds + kRazeAfter,
                                    {timeout: kLevelTimeout});
         await raze(page, tap, 0);
         await page.waitForFunction(() => window.hueward.state.outcome !== "none", null, {timeout: kLevelTimeout});
         const end = await state(page);
         assert.ok(end.frames > first.frames);
         assert.ok((await buzzes(page)).length > 0, "the level's end buzzes with vibration on");

         // A won level raises the stored level and banks twice the in-level money it was judged with: at least
         // what a win needs, and what the last undecided frame held give or take one minion's pay. A lost level
         // stores nothing.
         const after = await stored(page);
         t.diagnostic(`level 1 ${end.outcome} after ${end.seconds.toFixed(1)} game seconds; stored ${JSON.stringify(after)}`);
         if (end.outcome === "won") {
             assert.equal(after.level, (before.level ?? 1) + 1);
             const judged = after.money / 2;
             const undecided = await page.evaluate(() => window.undecidedMoney);
             assert.ok(Number.isInteger(judged) && judged >= kWinningMoney &&
                           Math.abs(judged - undecided) <= kKillReward,
                       `banked ${after.money}; the last undecided frame held ${undecided}`);
         } else {
             assert.equal(end.outcome, "lost");
             assert.deepEqual(after, before);
         }

         // Progress made elsewhere (a won level 2 with 400 banked) is what the next start plays: level 2 with half
         // the banked money; and the offline worker serves the page once the network is gone.
         await page.evaluate((item) => localStorage.setItem(item, JSON.stringify({level: 2, money: 400, sound: 1,
                                                                                  vibration: 1})), kSettingsItem);
         await page.reload();
         await page.waitForFunction(() => window.hueward?.state.frames > 3, null, {timeout: 60_000});
         assert.deepEqual(await stored(page), {level: 2, money: 400, sound: 1, vibration: 1});
         assert.equal((await state(page)).level, 2);
         assert.equal((await state(page)).money, 200);

         await page.evaluate(() => navigator.serviceWorker.ready);
         await context.setOffline(true);
         await page.reload();
         await page.waitForFunction(() => window.hueward?.state.frames > 3, null, {timeout: 60_000});
         assert.equal((await state(page)).level, 2);
         assert.deepEqual(errors, []);
         await context.close();
     });

test("with storage refused the game plays on by mouse and keys, and says so once on screen", async () => {
    const context = await browser.newContext({viewport: kPhone});
    await context.addInitScript(() => {
        Object.defineProperty(window, "localStorage", {
            get() { throw new DOMException("The operation is insecure.", "SecurityError"); },
        });
    });
    const page = await context.newPage();
    await openGame(page);
    assert.equal(await page.isVisible("#notice"), true);
    assert.match(await page.textContent("#notice"), /progress cannot be saved/);

    const first = await state(page);
    assert.equal(first.level, 1);
    await page.keyboard.press("Space");  // the money key
    await page.waitForFunction((money) => window.hueward.state.money > money, first.money, {timeout: 10_000});
    const end = await playLevel(page, (at) => page.mouse.click(at.x, at.y));
    assert.notEqual(end.outcome, "none");
    await context.close();
});

test("with vibration off the page never buzzes", async () => {
    const context = await browser.newContext(phone(kPhone, kPlayingRatio));
    await recordBuzzesAndSound(context);
    await context.addInitScript((item) => {
        localStorage.setItem(item, JSON.stringify({level: 1, money: 0, sound: 1, vibration: 0}));
    }, kSettingsItem);
    const page = await context.newPage();
    await openGame(page);
    const end = await playLevel(page, (at) => page.touchscreen.tap(at.x, at.y));
    assert.notEqual(end.outcome, "none");
    assert.deepEqual(await buzzes(page), []);
    await context.close();
});

test("the address's switches set the level, as the command line's do", async () => {
    const context = await browser.newContext(phone(kPhone, kPlayingRatio));
    const page = await context.newPage();
    await openGame(page, "/?level=4&stickMan=1&jumpToQueen=1&killAll=1");
    assert.equal((await state(page)).level, 4);
    await context.close();
});

test("P pauses the game on the page, and P again plays on where it stood", async () => {
    const context = await browser.newContext(phone(kPhone, kPlayingRatio));
    const page = await context.newPage();
    await openGame(page, "/?level=2");
    await tapButton(page, (at) => page.touchscreen.tap(at.x, at.y), "start");
    await page.waitForFunction(() => window.hueward.state.seconds > 1.5, null, {timeout: 30_000});
    await page.keyboard.press("p");
    // Game time stands still once the key has landed, and stays so.
    let held = await state(page);
    for (let still = 0, looks = 0; still < 2; ++looks) {
        assert.ok(looks < 20, "game time went on after P");
        await page.waitForTimeout(500);
        const now = await state(page);
        still = now.seconds === held.seconds ? still + 1 : 0;
        held = now;
    }
    await page.waitForTimeout(1500);
    assert.equal((await state(page)).seconds, held.seconds);
    await page.keyboard.press("p");
    await page.waitForFunction((seconds) => window.hueward.state.seconds > seconds, held.seconds, {timeout: 10_000});
    await context.close();
});

// The drawing buffer follows the pixel ratio up to two pixels a CSS pixel: a phone of three gets two, which the
// browser scales up.
test("the page is the game: the canvas fills the phone at its pixel ratio up to two, and nothing scrolls, zooms or selects",
     async () => {
         for (const ratio of [1.5, 3]) {
             const context = await browser.newContext(phone(kPhone, ratio));
             const page = await context.newPage();
             await openGame(page);
             const looks = await page.evaluate(() => {
                 const canvas = document.getElementById("canvas");
                 const style = getComputedStyle(canvas);
                 const menu = new MouseEvent("contextmenu", {bubbles: true, cancelable: true});
                 canvas.dispatchEvent(menu);
                 return {
                     drawn: [canvas.width, canvas.height],
                     shown: [canvas.clientWidth, canvas.clientHeight],
                     touchAction: style.touchAction,
                     userSelect: getComputedStyle(document.body).userSelect,
                     scrolls: document.scrollingElement.scrollHeight > innerHeight,
                     menuPrevented: menu.defaultPrevented,
                     viewport: document.querySelector('meta[name="viewport"]').content,
                     description: document.querySelector('meta[name="description"]')?.content ?? "",
                 };
             });
             const drawnRatio = Math.min(ratio, 2);
             assert.deepEqual(looks.drawn, [kPhone.width * drawnRatio, kPhone.height * drawnRatio], `ratio ${ratio}`);
             assert.deepEqual(looks.shown, [kPhone.width, kPhone.height]);
             assert.equal(looks.touchAction, "none");
             assert.equal(looks.userSelect, "none");
             assert.equal(looks.scrolls, false);
             assert.equal(looks.menuPrevented, true);
             assert.match(looks.viewport, /user-scalable=no/);
             assert.match(looks.description, /^Hueward, a portrait tower-defence game: .{40,}/);
             await context.close();
         }
     });

test("without WebGL 2 the page says so in a sentence", async () => {
    const context = await browser.newContext(phone(kPhone, kPlayingRatio));
    await context.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
        };
    });
    const page = await context.newPage();
    await page.goto(site.url);
    await page.waitForSelector("#message", {state: "visible"});
    assert.match(await page.textContent("#message"), /needs WebGL 2/);
    assert.equal(await page.isVisible("#canvas"), false);
    await context.close();
});

test("a touch the system cancels presses nothing, and the browser is not asked to cancel it", async () => {
    const context = await browser.newContext(phone(kPhone, kPlayingRatio));
    const page = await context.newPage();
    const messages = [];
    page.on("console", (message) => messages.push(message.text()));
    await openGame(page);
    const touch = await context.newCDPSession(page);
    const at = (await state(page)).buttons.start;
    // A swipe from the home bar that began on START: the finger lands, moves, and the system takes the touch.
    await touch.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x: at.x, y: at.y}]});
    await touch.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: [{x: at.x, y: at.y + 30}]});
    await touch.send("Input.dispatchTouchEvent", {type: "touchCancel", touchPoints: []});
    const cancelled = await state(page);
    await page.waitForFunction((frames) => window.hueward.state.frames > frames + 10, cancelled.frames);
    assert.ok((await state(page)).buttons.start, "START is still there to press");
    assert.deepEqual(messages.filter((text) => /touchcancel|cancelable/.test(text)), []);

    // The pointer is free again: the next tap presses START.
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForFunction(() => !window.hueward.state.buttons.start, null, {timeout: 10_000});
    await context.close();
});

test("the loading bar follows the unpacked bytes as they come, and is full only once both files are in", async () => {
    // The sizes the page knows are the files' own.
    const page0 = readFileSync(join(sitePath, "index.html"), "utf8");
    for (const [part, file] of [["js", "hueward.js"], ["wasm", "hueward.wasm"]]) {
        const written = page0.match(new RegExp(`${part}: Number\\("(\\d+)"\\)`));
        assert.equal(Number(written?.[1]), statSync(join(sitePath, file)).size, `${file}'s size in index.html`);
    }

    // Served packed, with the packed length, through a slow link: the bar is sampled at each change.
    const server = createSiteServer(sitePath);
    await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
    const link = await openThrottledLink(`http://127.0.0.1:${server.address().port}`);
    const context = await browser.newContext(phone(kPhone, kPlayingRatio));
    await context.addInitScript(() => {
        window.bar = [];
        new MutationObserver(() => {
            const fill = document.getElementById("fill");
            if (fill) window.bar.push({at: performance.now(), width: parseFloat(fill.style.width) || 0});
        }).observe(document, {subtree: true, attributes: true, attributeFilter: ["style"]});
    });
    const page = await context.newPage();
    await page.goto(link.url + "/");
    await page.waitForFunction(() => window.hueward?.state.frames > 0, null, {timeout: 60_000});
    const {bar, arrived} = await page.evaluate(() => ({
        bar: window.bar,
        arrived: Math.max(...performance.getEntriesByType("resource").filter((entry) => /hueward\.(js|wasm)/.test(entry.name))
                                      .map((entry) => entry.responseEnd)),
    }));
    await context.close();
    await link.close();
    server.closeAllConnections();
    await new Promise((closed) => server.close(closed));

    const widths = bar.map((sample) => sample.width);
    assert.deepEqual(widths, [...widths].sort((a, b) => a - b), "the bar never goes back");
    assert.ok(widths.some((width) => width > 20 && width < 80), `the bar moves as the bytes come: ${widths}`);
    const full = bar.find((sample) => sample.width >= 99.9);
    assert.ok(full, `the bar fills: ${widths}`);
    assert.ok(full.at >= arrived - 20, `full at ${full.at.toFixed(0)} ms, the files were in at ${arrived.toFixed(0)} ms`);
});

test("a phone held sideways is told to turn upright; upright, a tablet or a desktop is not", async () => {
    const cases = [
        {what: "a phone sideways", options: phone({width: 844, height: 390}, kPlayingRatio), told: true},
        {what: "a phone upright", options: phone(kPhone, kPlayingRatio), told: false},
        {what: "a tablet sideways", options: phone({width: 1180, height: 820}, kPlayingRatio), told: false},
        {what: "a desktop window", options: {viewport: {width: 1280, height: 720}}, told: false},
    ];
    for (const {what, options, told} of cases) {
        const context = await browser.newContext(options);
        const page = await context.newPage();
        await openGame(page);
        assert.equal(await page.isVisible("#turn"), told, what);
        if (told) {
            assert.match(await page.textContent("#turn"), /turn your phone/i);
            const [hint, game] = await Promise.all(["#turn", "#canvas"].map((selector) => page.locator(selector).boundingBox()));
            assert.ok(hint.x >= game.x && hint.x + hint.width <= game.x + game.width && hint.y >= game.y,
                      `the hint lies over the framed game: ${JSON.stringify({hint, game})}`);
            await page.screenshot({path: shotPath("web-landscape-hint.png")});
        }
        await context.close();
    }
});

test("the address's level is refused past the command line's range, and read from a long address to its end",
     async () => {
         const cases = [
             {path: "/?level=2147483647", level: 1, notice: /level "2147483647" is not a whole number from 1 to 1000000/},
             {path: "/?level=0", level: 1, notice: /level "0" is not a whole number/},
             {path: `/?utm_campaign=${"x".repeat(600)}&level=3`, level: 3, notice: null},
             {path: `/?v=${"7".repeat(5000)}&level=3`, level: 1, notice: /more than 4096: none of its switches are used/},
         ];
         for (const {path, level, notice} of cases) {
             const context = await browser.newContext(phone(kPhone, kPlayingRatio));
             const page = await context.newPage();
             await openGame(page, path);
             assert.equal((await state(page)).level, level, path.slice(0, 40));
             assert.equal(await page.isVisible("#notice"), notice !== null, path.slice(0, 40));
             if (notice) assert.match(await page.textContent("#notice"), notice);
             await context.close();
         }
     });

test("a full store is told apart from a refused one", async () => {
    const context = await browser.newContext(phone(kPhone, kPlayingRatio));
    await context.addInitScript(() => {
        Storage.prototype.setItem = () => { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
    });
    const page = await context.newPage();
    await openGame(page, "/?killAll=1");
    assert.equal(await page.isVisible("#notice"), false, "nothing to say before a save");
    const tap = (at) => page.touchscreen.tap(at.x, at.y);
    await tapButton(page, tap, "start");
    await buildRed(page, tap, kTutorialSpots[0]);  // its one volley wins the level, which is saved
    await page.waitForSelector("#notice", {state: "visible", timeout: kLevelTimeout});
    assert.match(await page.textContent("#notice"), /storage for the game is full: your progress cannot be saved/);
    await context.close();
});

test("a fault that stops the program is said on the page, not left as a frozen frame", async () => {
    const context = await browser.newContext(phone(kPhone, kPlayingRatio));
    const page = await context.newPage();
    await openGame(page);
    assert.equal(await page.isVisible("#message"), false);
    // As the browser reports a trap in the program's frame: an error event carrying WebAssembly's RuntimeError.
    // Other errors on the page are not the program's end.
    await page.evaluate(() => {
        window.dispatchEvent(new ErrorEvent("error", {error: new TypeError("a page script's slip")}));
    });
    assert.equal(await page.isVisible("#message"), false);
    await page.evaluate(() => {
        window.dispatchEvent(new ErrorEvent("error", {error: new WebAssembly.RuntimeError("Out of bounds memory access")}));
    });
    assert.equal(await page.textContent("#message"), "Hueward stopped (Out of bounds memory access).");
    assert.equal(await page.isVisible("#canvas"), false);
    await context.close();
});
