// The page's server (app/web/serve_site.mjs) on a small folder of its own: which packed copy each Accept-Encoding
// gets, the cache headers of versioned and other files, keep-alive, and that nothing outside the folder is served.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, utimesSync, writeFileSync } from "node:fs";
import { Agent, request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { createSiteServer } from "../../app/web/serve_site.mjs";

// The folder: a program with both packed copies (each with its own bytes, to tell which was sent), a page with
// only a gzip copy, a picture with none, a sub-folder, and beside the folder a secret, with a link to it inside.
let folder, site, server, port;
const kProgram = "program's own bytes";
before(async () => {
    folder = mkdtempSync(join(tmpdir(), "hueward-serve-"));
    site = join(folder, "site");
    mkdirSync(join(site, "sub"), {recursive: true});
    writeFileSync(join(site, "program.js"), kProgram);
    writeFileSync(join(site, "program.js.br"), "brotli copy");
    writeFileSync(join(site, "program.js.gz"), "gzip copy");
    writeFileSync(join(site, "index.html"), "<!doctype html>page");
    writeFileSync(join(site, "index.html.gz"), "gzip page");
    writeFileSync(join(site, "icon.png"), "picture");
    writeFileSync(join(site, "sub", "index.html"), "sub page");
    writeFileSync(join(folder, "secret.txt"), "SECRET");
    symlinkSync(join(folder, "secret.txt"), join(site, "link.txt"));
    server = createSiteServer(site);
    await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
    port = server.address().port;
});
after(async () => {
    server.closeAllConnections();
    await new Promise((closed) => server.close(closed));
    rmSync(folder, {recursive: true, force: true});
});

// One request as given (the path is sent as it stands, not tidied); resolves to {status, headers, body, socket}.
function ask(path, {method = "GET", headers = {}, agent = false} = {}) {
    return new Promise((done, failed) => {
        const sent = request({host: "127.0.0.1", port, path, method, headers, agent}, (response) => {
            const chunks = [];
            response.on("data", (chunk) => chunks.push(chunk));
            response.on("end", () => done({status: response.statusCode, headers: response.headers,
                                            body: Buffer.concat(chunks).toString(), socket: sent.socket,
                                            version: response.httpVersion}));
        });
        sent.on("error", failed);
        sent.end();
    });
}

test("each client gets the best packed copy it accepts, and the file as it stands when it accepts none", async () => {
    const cases = [
        {accept: undefined, coding: undefined, body: kProgram},
        {accept: "", coding: undefined, body: kProgram},
        {accept: "gzip, deflate, br", coding: "br", body: "brotli copy"},
        {accept: "gzip, deflate", coding: "gzip", body: "gzip copy"},
        {accept: "br;q=0, gzip;q=0.8", coding: "gzip", body: "gzip copy"},
        {accept: "GZIP , Br;q=0.1", coding: "br", body: "brotli copy"},
        {accept: "*", coding: "br", body: "brotli copy"},
        {accept: "deflate, compress", coding: undefined, body: kProgram},
        {accept: "br;q=0, gzip;q=0, identity", coding: undefined, body: kProgram},
        {accept: "identity;q=0, gzip", coding: "gzip", body: "gzip copy"},
        {accept: "br;q=garbage, gzip", coding: "gzip", body: "gzip copy"},
    ];
    for (const {accept, coding, body} of cases) {
        const headers = accept === undefined ? {} : {"Accept-Encoding": accept};
        const answer = await ask("/program.js", {headers});
        assert.equal(answer.status, 200, `Accept-Encoding: ${accept}`);
        assert.equal(answer.headers["content-encoding"], coding, `Accept-Encoding: ${accept}`);
        assert.equal(answer.body, body, `Accept-Encoding: ${accept}`);
        assert.equal(Number(answer.headers["content-length"]), Buffer.byteLength(body));
        assert.equal(answer.headers["content-type"], "text/javascript; charset=utf-8");
        assert.equal(answer.headers.vary, "Accept-Encoding");
    }
    // A file packed only one way, or not at all; a client that refuses every coding it could get.
    assert.equal((await ask("/", {headers: {"Accept-Encoding": "br, gzip"}})).body, "gzip page");
    assert.equal((await ask("/", {headers: {"Accept-Encoding": "br"}})).body, "<!doctype html>page");
    const picture = await ask("/icon.png", {headers: {"Accept-Encoding": "br, gzip"}});
    assert.equal(picture.body, "picture");
    assert.equal(picture.headers["content-encoding"], undefined);
    assert.equal((await ask("/icon.png", {headers: {"Accept-Encoding": "br, identity;q=0"}})).status, 406);
    assert.equal((await ask("/icon.png", {headers: {"Accept-Encoding": "*;q=0"}})).status, 406);
});

test("a file asked for under its own version is kept for good; any other answer is checked again first", async () => {
    const version = createHash("sha256").update(kProgram).digest("hex").slice(0, 16);
    const forGood = "public, max-age=31536000, immutable";
    assert.equal((await ask(`/program.js?v=${version}`)).headers["cache-control"], forGood);
    for (const path of ["/program.js", "/program.js?v=0000000000000000", `/program.js?w=${version}`, "/"])
        assert.equal((await ask(path)).headers["cache-control"], "no-cache", path);

    // Checked again: not modified while it stays, in each packing; a changed file is a new answer.
    const first = await ask("/program.js", {headers: {"Accept-Encoding": "br"}});
    const again = await ask("/program.js", {headers: {"Accept-Encoding": "br", "If-None-Match": first.headers.etag}});
    assert.equal(again.status, 304);
    assert.equal(again.body, "");
    const gzip = await ask("/program.js", {headers: {"Accept-Encoding": "gzip", "If-None-Match": first.headers.etag}});
    assert.equal(gzip.status, 200, "another packing is another answer");
    writeFileSync(join(site, "program.js.br"), "new brotli copy");
    utimesSync(join(site, "program.js.br"), new Date(), new Date(Date.now() + 5000));
    const changed = await ask("/program.js", {headers: {"Accept-Encoding": "br", "If-None-Match": first.headers.etag}});
    assert.equal(changed.status, 200);
    assert.equal(changed.body, "new brotli copy");
    writeFileSync(join(site, "program.js.br"), "brotli copy");

    // The version is the file's own: a rebuilt file under the old version is not kept for good.
    writeFileSync(join(site, "program.js"), kProgram + " rebuilt");
    utimesSync(join(site, "program.js"), new Date(), new Date(Date.now() + 10000));
    assert.equal((await ask(`/program.js?v=${version}`)).headers["cache-control"], "no-cache");
    writeFileSync(join(site, "program.js"), kProgram);
    utimesSync(join(site, "program.js"), new Date(), new Date(Date.now() + 15000));
    assert.equal((await ask(`/program.js?v=${version}`)).headers["cache-control"], forGood);
});

test("one connection carries request after request (HTTP/1.1 keep-alive), HEAD answers without a body", async () => {
    const agent = new Agent({keepAlive: true, maxSockets: 1});
    const first = await ask("/program.js", {agent});
    const second = await ask("/icon.png", {agent});
    const third = await ask("/program.js", {agent, method: "HEAD", headers: {"Accept-Encoding": "gzip"}});
    agent.destroy();
    assert.equal(first.version, "1.1");
    assert.equal(first.headers.connection, "keep-alive");
    assert.equal(second.socket, first.socket);
    assert.equal(third.socket, first.socket);
    assert.equal(third.status, 200);
    assert.equal(third.body, "");
    assert.equal(third.headers["content-length"], String("gzip copy".length));
});

test("nothing outside the folder is served, however the path is spelt", async () => {
    const cases = [
        {path: "/../secret.txt", status: 404},  // tidied to /secret.txt, which the folder lacks
        {path: "/%2e%2e/secret.txt", status: 404},
        {path: "/..%2fsecret.txt", status: 403},
        {path: "/sub/..%2f..%2fsecret.txt", status: 403},
        {path: "/%2e%2e%5csecret.txt", status: 404},
        {path: "/link.txt", status: 403},  // a link inside that leads out
        {path: "/program.js%00.png", status: 400},
        {path: "/%E0%A4%A", status: 400},
        {path: "/nothing-here.js", status: 404},
    ];
    for (const {path, status} of cases) {
        const answer = await ask(path);
        assert.equal(answer.status, status, path);
        assert.doesNotMatch(answer.body, /SECRET/, path);
    }
    assert.equal((await ask("/sub/")).body, "sub page");
    const folderWithoutSlash = await ask("/sub");
    assert.equal(folderWithoutSlash.status, 301);
    assert.equal(folderWithoutSlash.headers.location, "/sub/");
    const posted = await ask("/program.js", {method: "POST"});
    assert.equal(posted.status, 405);
    assert.equal(posted.headers.allow, "GET, HEAD");
});
