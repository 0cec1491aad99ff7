// Serves the built site on 127.0.0.1 with gzip, as a web host would: `node web/serve.mjs [PORT]`.
// The browser test starts it in its own process and reads how many bytes went out.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";
import { createGzip } from "node:zlib";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json", ".json": "application/json", ".png": "image/png",
};
const compressible = new Set([".html", ".js", ".wasm", ".data", ".svg", ".webmanifest", ".json"]);

// A static server over root; `sent` counts the bytes of bodies as they went on the wire.
export function serveSite(root) {
  const base = resolve(root);
  const state = { sent: 0, requests: [] };
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    let file = normalize(join(base, path));
    if (file !== base && !file.startsWith(base + sep)) { res.writeHead(403).end(); return; }
    let info;
    try {
      info = statSync(file);
      if (info.isDirectory()) { file = join(file, "index.html"); info = statSync(file); }
    } catch {
      res.writeHead(404).end("not found");
      return;
    }
    const tag = `"${info.size.toString(16)}-${info.mtimeMs.toString(16)}"`;
    const headers = { "Content-Type": types[extname(file)] || "application/octet-stream",
                      "Cache-Control": "no-cache", "ETag": tag };
    if (req.headers["if-none-match"] === tag) { res.writeHead(304, headers).end(); return; }
    const gzip = compressible.has(extname(file)) && /\bgzip\b/.test(req.headers["accept-encoding"] || "");
    if (gzip) headers["Content-Encoding"] = "gzip";
    else headers["Content-Length"] = info.size;
    res.writeHead(200, headers);
    state.requests.push(path);
    const counter = (chunk) => { state.sent += chunk.length; };
    const body = createReadStream(file);
    if (gzip) {
      const z = createGzip({ level: 9 });
      z.on("data", counter);
      body.pipe(z).pipe(res);
    } else {
      body.on("data", counter);
      body.pipe(res);
    }
  });
  return { server, state };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const port = Number(process.argv[2] || 8080);
  const root = process.argv[3] || join(fileURLToPath(new URL(".", import.meta.url)), "..", "build", "web", "site");
  const { server } = serveSite(root);
  server.listen(port, "127.0.0.1", () => console.log(`serving ${root} on http://127.0.0.1:${port}/`));
}
