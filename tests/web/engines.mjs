// The three browser engines that phones run, each driven the way it can be on this machine: Chromium (Debian's
// chromium, headless, through playwright-core), WebKit (WebKitGTK's MiniBrowser under its WebKitWebDriver,
// through selenium-webdriver, on an Xvfb of its own) and Gecko (Firefox ESR over WebDriver BiDi, through
// puppeteer-core, in a window on an Xvfb of its own: headless it has no WebGL here). Each gives one session with
// the same few calls, so that a test reads the same in all three. An engine that cannot start says why.
import { spawn } from "node:child_process";
import { accessSync, constants, existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

import puppeteer from "puppeteer-core";
import { Builder } from "selenium-webdriver";

import { launchBrowser, phone } from "./support.mjs";

export const kEngines = ["chromium", "webkit", "firefox"];

const kMiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const kWebKitDriver = "/usr/bin/WebKitWebDriver";
const kFirefox = "/usr/bin/firefox-esr";
// MiniBrowser's window is at least this wide, and its header takes this much of its height.
const kMiniBrowserWidth = 447;
const kMiniBrowserHeader = 38;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function needExecutable(path, engine, remedy) {
    try {
        accessSync(path, constants.X_OK);
    } catch {
        throw new Error(`${engine} cannot run on this machine: ${path} is missing (${remedy})`);
    }
}

// An X display of the session's own; resolves to {display, stop()}.
async function startXvfb(width, height) {
    let n = 140 + Math.floor(Math.random() * 200);
    while (existsSync(`/tmp/.X${n}-lock`) || existsSync(`/tmp/.X11-unix/X${n}`)) n += 1;
    const xvfb = spawn("Xvfb", [`:${n}`, "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp", "-noreset"],
                       {stdio: "ignore"});
    let exited = false;
    xvfb.on("exit", () => { exited = true; });
    for (let i = 0; i < 100 && !exited && !existsSync(`/tmp/.X11-unix/X${n}`); ++i) await sleep(50);
    if (exited || !existsSync(`/tmp/.X11-unix/X${n}`)) {
        xvfb.kill();
        throw new Error(`Xvfb did not start on :${n} (scripts/setup installs xvfb)`);
    }
    return {display: `:${n}`, stop: () => xvfb.kill()};
}

function freePort() {
    return new Promise((done, failed) => {
        const probe = createServer();
        probe.on("error", failed);
        probe.listen(0, "127.0.0.1", () => {
            const {port} = probe.address();
            probe.close(() => done(port));
        });
    });
}

// Polls check() in the page until it returns something truthy; resolves to that.
async function pollPage(evaluate, check, arg, timeoutMs, what) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        const value = await evaluate(check, arg);
        if (value) return value;
        if (Date.now() > deadline) {
            const page = await evaluate(() => ({
                address: location.href, readyState: document.readyState,
                controlled: Boolean(navigator.serviceWorker?.controller), bar: document.getElementById("fill")?.style.width,
                message: document.getElementById("message")?.textContent, frames: window.hueward?.state.frames,
            })).catch((error) => error.message);
            throw new Error(`timed out after ${timeoutMs} ms waiting for ${what ?? check}; the page: ${JSON.stringify(page)}`);
        }
        await sleep(100);
    }
}

// A session on a playwright or puppeteer page: the two speak alike for all a test needs.
function pageSession(page, close) {
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
    return {
        goto: (url) => page.goto(url),
        reload: () => page.reload(),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        tap: (at) => page.touchscreen.tap(at.x, at.y),
        screenshot: (path) => page.screenshot({path}),
        errors: () => errors,
        close,
    };
}

async function openChromium({viewport, pixelRatio}) {
    const browser = await launchBrowser();
    const context = await browser.newContext(phone(viewport, pixelRatio));
    return pageSession(await context.newPage(), () => browser.close());
}

async function openWebKit({viewport, pixelRatio}) {
    needExecutable(kWebKitDriver, "WebKitGTK", "scripts/setup installs webkit2gtk-driver");
    needExecutable(kMiniBrowser, "WebKitGTK", "scripts/setup installs webkit2gtk-driver");
    const width = Math.max(viewport.width, kMiniBrowserWidth);
    const screen = await startXvfb((width + 64) * pixelRatio, (viewport.height + kMiniBrowserHeader + 64) * pixelRatio);
    const port = await freePort();
    const driverProcess = spawn(kWebKitDriver, [`--port=${port}`],
                                {env: {...process.env, DISPLAY: screen.display, GDK_SCALE: String(pixelRatio)},
                                 stdio: "ignore"});
    const stop = () => {
        driverProcess.kill();
        screen.stop();
    };
    try {
        let driver;
        for (let i = 0; !driver; ++i) {
            try {
                driver = await new Builder()
                             .usingServer(`http://127.0.0.1:${port}`)
                             .withCapabilities({browserName: "MiniBrowser",
                                                "webkitgtk:browserOptions": {binary: kMiniBrowser, args: ["--automation"]}})
                             .build();
            } catch (error) {
                if (i >= 50) throw new Error(`WebKitGTK cannot run on this machine: ${error.message}`);
                await sleep(100);
            }
        }
        await driver.manage().window().setRect({x: 0, y: 0, width, height: viewport.height + kMiniBrowserHeader});
        const evaluate = (fn, arg) => driver.executeScript(`return (${fn})(arguments[0]);`, arg);
        return {
            goto: (url) => driver.get(url),
            reload: () => driver.navigate().refresh(),
            evaluate,
            // A touch pointer arrives as mouse events here, so a tap is a click: the page's touch path cannot be
            // driven in this engine.
            tap: (at) => driver.actions({bridge: true})
                             .move({x: Math.round(at.x), y: Math.round(at.y), origin: "viewport"})
                             .press().pause(60).release().perform(),
            screenshot: async (path) => writeFileSync(path, Buffer.from(await driver.takeScreenshot(), "base64")),
            errors: () => null,  // WebKitWebDriver 2.50 speaks no BiDi: the page's errors cannot be heard
            close: async () => {
                try {
                    await driver.quit();
                } finally {
                    stop();
                }
            },
        };
    } catch (error) {
        stop();
        throw error;
    }
}

async function openFirefox({viewport, pixelRatio}) {
    needExecutable(kFirefox, "Firefox", "scripts/setup installs firefox-esr");
    const screen = await startXvfb(viewport.width * pixelRatio + 400, viewport.height * pixelRatio + 400);
    const profile = mkdtempSync(join(tmpdir(), "hueward-firefox-"));
    const stop = () => {
        screen.stop();
        rmSync(profile, {recursive: true, force: true});
    };
    try {
        const browser = await puppeteer.launch({
            browser: "firefox", executablePath: kFirefox, headless: false, userDataDir: profile,
            env: {...process.env, DISPLAY: screen.display},
            extraPrefsFirefox: {"webgl.force-enabled": true},
            defaultViewport: {...viewport, deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true},
        }).catch((error) => { throw new Error(`Firefox cannot run on this machine: ${error.message}`); });
        const page = (await browser.pages())[0] ?? (await browser.newPage());
        await page.setViewport({...viewport, deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true});
        return pageSession(page, async () => {
            try {
                await browser.close();
            } finally {
                stop();
            }
        });
    } catch (error) {
        stop();
        throw error;
    }
}

const kOpeners = {chromium: openChromium, webkit: openWebKit, firefox: openFirefox};

const firstFrameAt = () => performance.getEntriesByName("hueward-first-frame")[0]?.startTime ?? null;

// A first visit through a link (a throttled link of ./throttled_link.mjs) until the offline worker is active, then
// the next start; resolves to each one's first frame (ms after its navigation) and the link's bytes and requests.
export async function visitTwice(session, link) {
    link.reset();
    await session.goto(link.url + "/");
    const cold = await session.waitFor(firstFrameAt, null, 60_000, "the first frame");
    await session.waitFor(() => navigator.serviceWorker.ready.then((ready) => ready.active?.state === "activated"),
                          null, 60_000, "the offline worker");
    const first = {firstFrame: cold, bytes: link.bytes(), requests: link.requests};
    link.reset();
    await session.reload();
    const warm = await session.waitFor(firstFrameAt, null, 60_000, "the first frame of the next start");
    return {first, next: {firstFrame: warm, bytes: link.bytes(), requests: link.requests}};
}

// A session in the named engine with a phone's viewport (CSS pixels) at a pixel ratio (1 unless told). Besides
// the calls above, waitFor(check, arg, timeoutMs) polls check in the page until it gives something truthy.
export async function openEngine(name, {viewport, pixelRatio = 1}) {
    const session = await kOpeners[name]({viewport, pixelRatio});
    session.name = name;
    session.waitFor = (check, arg, timeoutMs = 60_000, what) => pollPage(session.evaluate, check, arg, timeoutMs, what);
    return session;
}
