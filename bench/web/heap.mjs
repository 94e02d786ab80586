// The browser page's memory while level 5 plays: how far the program's heap has reached (the top of its heap, as the
// program says: its data and all it has allocated), the wasm memory's size, and how much of it the program has
// written (the highest byte that is not zero: the heap grows upward and memory past its top is never touched),
// sampled every frame from the start press until the level is decided. Prints one JSON line, in bytes:
// {"initial", "largest", "reached", "used", "outcome", "seconds"}. Needs the web build and Debian's chromium, as
// tests/web do.
import { launchBrowser, serveSite } from "../../tests/web/support.mjs";

const kTimeout = 180_000;  // ms of real time for the whole level

const site = await serveSite();
const browser = await launchBrowser();
try {
    // A small screen: SwiftShader draws it fast enough for the game's time to keep up with the clock.
    const context = await browser.newContext({viewport: {width: 360, height: 640}, isMobile: true, hasTouch: true});
    const page = await context.newPage();
    await page.goto(site.url + "/?level=5");
    await page.waitForFunction(() => window.hueward?.state.buttons.start, null, {timeout: 60_000});
    const initial = await page.evaluate(() => wasmMemory.buffer.byteLength);
    const start = await page.evaluate(() => window.hueward.state.buttons.start);
    await page.evaluate(() => {
        window.heap = {largest: 0, reached: 0, used: 0};
        const look = () => {
            const words = new Uint32Array(wasmMemory.buffer);
            let top = words.length;
            while (top > 0 && words[top - 1] === 0) --top;
            heap.largest = Math.max(heap.largest, words.byteLength);
            heap.reached = Math.max(heap.reached, Module._hueward_heap_top());
            heap.used = Math.max(heap.used, top * 4);
            if (window.hueward.state.outcome === "none") requestAnimationFrame(look);
        };
        look();
    });
    await page.touchscreen.tap(start.x, start.y);
    await page.waitForFunction(() => window.hueward.state.outcome !== "none", null, {timeout: kTimeout});
    const {largest, reached, used} = await page.evaluate(() => window.heap);
    const {outcome, seconds} = await page.evaluate(() => window.hueward.state);
    console.log(JSON.stringify({initial, largest, reached, used, outcome, seconds}));
} finally {
    await browser.close();
    await site.close();
}
