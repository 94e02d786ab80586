// The page's program has no giant function: WebKit's JavaScriptCore now and then trapped ("Out of bounds memory
// access") in a start-up of some 45 KB that the optimiser had folded into main (cmake/web.cmake keeps such functions
// apart). Reads the code section of the built hueward.wasm; needs the web build; `node --test` runs it.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import { sitePath } from "./support.mjs";

const kLargestBody = 24 * 1024;  // bytes; the giant start-up was 45 KB, the largest function kept apart is under 20 KB
const kCodeSection = 10;

// The byte size of every function body in a WebAssembly module.
function functionBodySizes(bytes) {
    assert.deepEqual([...bytes.subarray(0, 4)], [0x00, 0x61, 0x73, 0x6d], "a WebAssembly module");
    let at = 8;
    const unsigned = () => {
        let value = 0;
        for (let shift = 0;; shift += 7) {
            assert.ok(at < bytes.length, "the module ends inside a number");
            const byte = bytes[at++];
            value += (byte & 0x7f) * 2 ** shift;
            if (!(byte & 0x80)) return value;
        }
    };
    const sizes = [];
    while (at < bytes.length) {
        const id = bytes[at++];
        const end = unsigned() + at;
        assert.ok(end <= bytes.length, "a section runs past the module's end");
        if (id === kCodeSection) {
            for (let count = unsigned(); count > 0; --count) {
                const size = unsigned();
                sizes.push(size);
                at += size;
            }
            assert.equal(at, end, "the code section holds its bodies exactly");
        }
        at = end;
    }
    return sizes;
}

test("the page's program has no function larger than 24 KB", () => {
    const sizes = functionBodySizes(readFileSync(join(sitePath, "hueward.wasm")));
    assert.ok(sizes.length > 100, `the program's functions are found (${sizes.length})`);
    const largest = Math.max(...sizes);
    assert.ok(largest <= kLargestBody, `a function of ${largest} bytes, more than ${kLargestBody}`);
});

test("function sizes are read from a module's code section", () => {
    // A module of one type (() -> ()), two functions and their bodies: 2 bytes and 130 bytes (a size of two bytes).
    const big = [0x00, ...Array(128).fill(0x01), 0x0b];  // no locals, 128 nops, end
    const code = [0x02, 0x02, 0x00, 0x0b, 0x82, 0x01, ...big];
    const module = Uint8Array.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
                                    0x01, 0x04, 0x01, 0x60, 0x00, 0x00,  // the type section
                                    0x03, 0x03, 0x02, 0x00, 0x00,        // the function section
                                    kCodeSection, code.length & 0x7f | 0x80, code.length >> 7, ...code]);
    assert.deepEqual(functionBodySizes(module), [2, 130]);
    assert.throws(() => functionBodySizes(module.subarray(0, module.length - 10)), /past the module's end/);
});
