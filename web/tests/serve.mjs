// A static server of the built site on 127.0.0.1, as most static hosts
// serve it: plain files with their dates (Last-Modified), no word on how
// long to cache them. Used by the tests and the benchmark;
// run by itself it serves the folder given (default: the current one) on
// the port given (default 8000).
//
// For a test it can also put a script at the start of every HTML page's
// head (`inject`: what the page must find in place before its own scripts
// run, in every engine alike), and answer some requests itself (`respond`:
// given the path, { status, type, body } or nothing).
import { createReadStream, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".cc": "text/plain; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// Serves `root`; resolves to { url, close() } once it listens.
export function serve(root, { port = 0, inject = "", respond = () => null } = {}) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const answer = respond(path);
    if (answer) {
      response.writeHead(answer.status, { "Content-Type": answer.type ?? "text/plain" }).end(answer.body);
      return;
    }
    let file = normalize(join(root, path));
    if (!file.startsWith(resolve(root))) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, "index.html");
      if (inject && extname(file) === ".html") {
        const page = readFileSync(file, "utf8").replace("<head>", `<head>\n<script>${inject}</script>`);
        response.writeHead(200, {
          "Content-Type": types[".html"],
          "Content-Length": Buffer.byteLength(page),
          "Last-Modified": statSync(file).mtime.toUTCString(),
        });
        response.end(page);
        return;
      }
      const { size, mtime } = statSync(file);
      response.writeHead(200, {
        "Content-Type": types[extname(file)] ?? "application/octet-stream",
        "Content-Length": size,
        "Last-Modified": mtime.toUTCString(),
      });
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
    }
  });
  return new Promise((done) => {
    server.listen(port, "127.0.0.1", () => {
      done({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((closed) => server.close(closed)),
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = resolve(process.argv[2] ?? ".");
  const { url } = await serve(root, { port: Number(process.argv[3] ?? 8000) });
  console.log(`serving ${root} at ${url}`);
}
