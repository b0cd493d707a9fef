// Serves the built page as a web host should: the right types (WebAssembly as
// application/wasm), gzip for whoever accepts it (a precompressed NAME.gz beside a file is sent
// as it is), and caching left to the page's service worker: every answer says "no-cache", so a
// browser asks again each time and gets "304 Not Modified" while the file is unchanged.
//   node scripts/serve_page.mjs DIST [PORT]      (./web.sh does this)
// The page's tests serve through it too, and can switch the folder or break a file.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// What is worth compressing: everything but the pictures, which are compressed already.
const compressible = (ext) => ext !== '.png';

// options.files serves more files beside the page ({ 'route.txt': path }); options.fault(name)
// may answer for a file: 'missing' (404), 'cut' (the connection drops half way through) or
// 'short' (half the file, sent as if it were all of it).
export function createPageServer(dist, options = {}) {
  const extra = options.files || {};
  let root = path.resolve(dist);
  const gzipped = new Map(); // file -> { tag, body }

  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://host');
    let name = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    if (name === '' || name.endsWith('/')) name += 'index.html';
    const file = extra[name] || path.join(root, name);
    if (!extra[name] && !file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    const fault = options.fault ? options.fault(name) : null;
    let info;
    try {
      info = await stat(file);
      if (!info.isFile() || fault === 'missing') throw new Error('missing');
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-cache' }).end('not found');
      return;
    }
    const ext = path.extname(file);
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': kTypes[ext] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: tag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (req.headers['if-none-match'] === tag && !fault) { res.writeHead(304, headers).end(); return; }
    let body = await readFile(file);
    if (fault === 'short') body = body.subarray(0, body.length >> 1);
    if (!fault && compressible(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      let packed = gzipped.get(file);
      if (!packed || packed.tag !== tag) {
        let bytes;
        try { bytes = await readFile(`${file}.gz`); } catch { bytes = gzipSync(body, { level: 9 }); }
        packed = { tag, body: bytes };
        gzipped.set(file, packed);
      }
      body = packed.body;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') { res.end(); return; }
    if (fault === 'cut') {
      res.write(body.subarray(0, body.length >> 1), () => res.destroy());
      return;
    }
    res.end(body);
  });

  return {
    server,
    // Serve another folder from now on (a new build put up in place of the old).
    setRoot: (dir) => { root = path.resolve(dir); },
    listen: (port = 0, host = '127.0.0.1') =>
      new Promise((resolve) => server.listen(port, host, () => resolve(`http://${host}:${server.address().port}/`))),
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const [dist, port = '8123'] = process.argv.slice(2);
  if (!dist) {
    console.error('usage: node serve_page.mjs DIST [PORT]');
    process.exit(2);
  }
  const page = createPageServer(dist);
  const url = await page.listen(Number(port));
  console.log(`serve_page: ${path.resolve(dist)} on ${url} (Ctrl-C stops)`);
}
