// A slow phone link in front of a server, for the browser tests: every request waits its round trip before it is
// passed on, and every answer's body shares one line of a given speed with all the others in flight. It counts the
// bytes that reach the browser (headers and bodies, as written to its connections) and notes each request.
import { Agent, createServer, request as forward } from "node:http";
import { Transform } from "node:stream";

const kPiece = 4096;  // bytes sent at a time, so that answers in flight take turns on the line

// The line: each piece is sent when the line is free and has had the time to carry it.
class Line {
    constructor(bitsPerSecond) {
        this.bytesPerMs = bitsPerSecond / 8 / 1000;
        this.freeAt = 0;
    }
    // Resolves when `bytes` more have crossed.
    carry(bytes) {
        const now = performance.now();
        this.freeAt = Math.max(now, this.freeAt) + bytes / this.bytesPerMs;
        return new Promise((crossed) => setTimeout(crossed, this.freeAt - now));
    }
}

function throttled(line) {
    return new Transform({
        async transform(chunk, _, done) {
            for (let at = 0; at < chunk.length; at += kPiece) {
                const piece = chunk.subarray(at, at + kPiece);
                await line.carry(piece.length);
                this.push(piece);
            }
            done();
        },
    });
}

// Starts the link to `upstream` (an http://host:port address); resolves to
// {url, bytes(), requests, reset(), close()}: bytes() is what reached the browser since the last reset, requests
// the {path, status, coding, acceptEncoding} of each request since then.
export async function openThrottledLink(upstream, {bitsPerSecond = 1.6e6, roundTripMs = 150} = {}) {
    const target = new URL(upstream);
    const agent = new Agent({keepAlive: true});
    const line = new Line(bitsPerSecond);
    const sockets = new Set();
    let counted = 0;
    const link = {requests: []};
    const server = createServer((request, response) => {
        const noted = {path: request.url, acceptEncoding: request.headers["accept-encoding"] ?? ""};
        link.requests.push(noted);
        setTimeout(() => {
            const passed = forward({host: target.hostname, port: target.port, path: request.url, method: request.method,
                                    headers: request.headers, agent}, (answer) => {
                noted.status = answer.statusCode;
                noted.coding = answer.headers["content-encoding"] ?? "identity";
                response.writeHead(answer.statusCode, answer.headers);
                answer.pipe(throttled(line)).pipe(response);
            });
            passed.on("error", () => response.destroy());
            request.pipe(passed);
        }, roundTripMs);
    });
    server.on("connection", (socket) => {
        sockets.add(socket);
        socket.on("close", () => {
            counted += socket.bytesWritten;
            sockets.delete(socket);
        });
    });
    await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
    const written = () => counted + [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
    let since = 0;
    return Object.assign(link, {
        url: `http://127.0.0.1:${server.address().port}`,
        bytes: () => written() - since,
        reset() {
            since = written();
            link.requests = [];
        },
        close() {
            server.closeAllConnections();
            agent.destroy();
            return new Promise((closed) => server.close(closed));
        },
    });
}
