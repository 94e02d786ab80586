// Serves the browser page's folder over HTTP/1.1 with keep-alive: each file as the build packed it beside itself
// (brotli, else gzip, by the client's Accept-Encoding; as it stands to a client that takes neither), with its
// validator, and kept for good by browsers when asked for under its own version (`hueward.wasm?v=<first 16 hex
// digits of its SHA-256>`, as the page asks). Nothing outside the folder is served.
//
// node app/web/serve_site.mjs [--site FOLDER] [--bind ADDRESS] [--port N]   (build/web/site, 127.0.0.1, 8080)
import { createHash } from "node:crypto";
import { createReadStream, promises as fs } from "node:fs";
import { createServer } from "node:http";
import { dirname, extname, join, resolve, sep } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
};
// The packings the build writes, the best first: the copy's name ends in its suffix.
const kPackings = [{coding: "br", suffix: ".br"}, {coding: "gzip", suffix: ".gz"}];
const kForGood = "public, max-age=31536000, immutable";
const kAskFirst = "no-cache";

// Accept-Encoding's weight of a coding, from 0 (refused) to 1. A coding not named takes the weight of "*" if that
// is given; identity is acceptable unless refused.
export function codingWeights(header) {
    const weights = new Map();
    for (const part of (header ?? "").split(",")) {
        const [coding, ...parameters] = part.trim().toLowerCase().split(";");
        if (!coding) continue;
        let q = 1;
        for (const parameter of parameters) {
            const [name, value] = parameter.trim().split("=");
            if (name === "q") q = Number(value);
        }
        weights.set(coding, Number.isFinite(q) ? Math.min(Math.max(q, 0), 1) : 0);
    }
    return (coding) => weights.get(coding) ?? weights.get("*") ?? (coding === "identity" ? 1 : 0);
}

// The first 16 hex digits of a file's SHA-256, remembered while the file stays as it was.
const versions = new Map();
async function versionOf(file, stats) {
    const key = `${stats.mtimeMs}:${stats.size}`;
    const known = versions.get(file);
    if (known?.key === key) return known.version;
    const version = createHash("sha256").update(await fs.readFile(file)).digest("hex").slice(0, 16);
    versions.set(file, {key, version});
    return version;
}

async function fileStats(file) {
    try {
        return await fs.stat(file);
    } catch {
        return null;
    }
}

// The file a request's path names inside the site, or an HTTP status saying why there is none.
async function findFile(site, pathname) {
    let path;
    try {
        path = decodeURIComponent(pathname);
    } catch {
        return {status: 400};
    }
    if (path.includes("\0") || !path.startsWith("/")) return {status: 400};
    const file = resolve(site, "." + (path.endsWith("/") ? path + "index.html" : path));
    if (file !== site && !file.startsWith(site + sep)) return {status: 403};
    const stats = await fileStats(file);
    if (stats?.isDirectory()) return {status: 301, location: pathname + "/"};
    if (!stats?.isFile()) return {status: 404};
    // A link inside the folder must not lead out of it.
    const real = await fs.realpath(file);
    const realSite = await fs.realpath(site);
    if (!real.startsWith(realSite + sep)) return {status: 403};
    return {file, stats};
}

function refuse(response, status, headers = {}) {
    const body = `${status}\n`;
    response.writeHead(status, {"Content-Type": "text/plain; charset=utf-8", "Content-Length": body.length, ...headers});
    response.end(body);
}

async function answer(site, request, response) {
    if (request.method !== "GET" && request.method !== "HEAD") {
        refuse(response, 405, {Allow: "GET, HEAD"});
        return;
    }
    let url;
    try {
        url = new URL(request.url, "http://site");
    } catch {
        refuse(response, 400);
        return;
    }
    const found = await findFile(site, url.pathname);
    if (!found.file) {
        refuse(response, found.status, found.location ? {Location: found.location} : {});
        return;
    }
    const weight = codingWeights(request.headers["accept-encoding"]);
    let sent = {file: found.file, stats: found.stats, coding: "identity"};
    for (const packing of kPackings) {
        if (weight(packing.coding) <= 0) continue;
        const stats = await fileStats(found.file + packing.suffix);
        if (stats?.isFile()) {
            sent = {file: found.file + packing.suffix, stats, coding: packing.coding};
            break;
        }
    }
    if (sent.coding === "identity" && weight("identity") <= 0) {
        refuse(response, 406);
        return;
    }

    const asked = url.searchParams.get("v");
    const forGood = asked !== null && asked === (await versionOf(found.file, found.stats));
    const tag = `"${Math.trunc(sent.stats.mtimeMs).toString(16)}-${sent.stats.size.toString(16)}-${sent.coding}"`;
    const headers = {
        "Cache-Control": forGood ? kForGood : kAskFirst,
        "ETag": tag,
        "Last-Modified": found.stats.mtime.toUTCString(),
        "Vary": "Accept-Encoding",
        "X-Content-Type-Options": "nosniff",
    };
    const wanted = request.headers["if-none-match"];
    if (wanted && wanted.split(",").some((each) => each.trim().replace(/^W\//, "") === tag)) {
        response.writeHead(304, headers);
        response.end();
        return;
    }
    headers["Content-Type"] = kTypes[extname(found.file)] ?? "application/octet-stream";
    headers["Content-Length"] = sent.stats.size;
    if (sent.coding !== "identity") headers["Content-Encoding"] = sent.coding;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
        response.end();
        return;
    }
    const stream = createReadStream(sent.file);
    stream.on("error", () => response.destroy());
    stream.pipe(response);
}

// An HTTP server for the site's folder, not yet listening.
export function createSiteServer(siteFolder) {
    const site = resolve(siteFolder);
    const server = createServer((request, response) => {
        answer(site, request, response).catch(() => {
            if (!response.headersSent) refuse(response, 500);
            else response.destroy();
        });
    });
    server.keepAliveTimeout = 30_000;
    return server;
}

function readOptions(words) {
    const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
    const options = {site: join(root, "build/web/site"), bind: "127.0.0.1", port: 8080};
    for (let i = 0; i < words.length; i += 2) {
        const [name, value] = [words[i], words[i + 1]];
        if (!["--site", "--bind", "--port"].includes(name) || value === undefined)
            throw new Error(`usage: serve_site.mjs [--site FOLDER] [--bind ADDRESS] [--port N] (not '${words.join(" ")}')`);
        options[name.slice(2)] = value;
    }
    if (!/^[0-9]+$/.test(String(options.port)) || Number(options.port) > 65535)
        throw new Error(`--port takes a number from 0 to 65535, not '${options.port}'`);
    options.port = Number(options.port);
    return options;
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
    let options;
    try {
        options = readOptions(process.argv.slice(2));
        if (!(await fileStats(join(options.site, "index.html")))?.isFile())
            throw new Error(`no page in ${options.site} (build it: cmake --build --preset web)`);
    } catch (error) {
        console.error(`serve_site: ${error.message}`);
        process.exit(2);
    }
    const server = createSiteServer(options.site);
    server.on("error", (error) => {
        console.error(`serve_site: cannot serve on ${options.bind}:${options.port}: ${error.message}`);
        process.exit(1);
    });
    server.listen(options.port, options.bind, () => {
        const bind = options.bind.includes(":") ? `[${options.bind}]` : options.bind;
        const shown = ["0.0.0.0", "::"].includes(options.bind) ? "<this machine's address>" : bind;
        console.log(`Hueward is served at http://${shown}:${server.address().port}/ (Ctrl-C stops it)`);
    });
}
