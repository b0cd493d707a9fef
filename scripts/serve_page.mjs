// Serves the built page as a web host should: the right types (WebAssembly as
// application/wasm), gzip for whoever accepts it (a precompressed NAME.gz beside a file is sent
// as it is), and caching left to the page's service worker: every answer says "no-cache", so a
// browser asks again each time and gets "304 Not Modified" while the file is unchanged.
//   node scripts/serve_page.mjs DIST [PORT] [--lan]      (./web.sh does this)
// --lan serves on every address of the machine, not only 127.0.0.1, and prints the addresses
// another device on the network can open. A request it cannot answer gets an error status; the
// server itself never stops on one. The page's tests serve through it too, and can switch the
// folder or break a file.
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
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
// may answer for a file: 'missing' (404), 'cut' (the connection drops half way through),
// 'short' (half the file, sent as if it were all of it), 'stall' (two fifths of it, then
// nothing more on a connection left open) or 'silent' (no answer at all).
export function createPageServer(dist, options = {}) {
  const extra = options.files || {};
  let root = path.resolve(dist);
  const gzipped = new Map(); // file -> { tag, body }

  const answer = async (req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://host').pathname).replace(/^\/+/, '');
    } catch {
      res.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request');
      return;
    }
    if (name === '' || name.endsWith('/')) name += 'index.html';
    const file = extra[name] || path.join(root, name);
    if (!extra[name] && !file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    const fault = options.fault ? options.fault(name) : null;
    if (fault === 'silent') return;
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
    if (fault === 'stall') {
      res.write(body.subarray(0, Math.floor(body.length * 0.4)));
      return;
    }
    if (fault === 'cut') {
      res.write(body.subarray(0, body.length >> 1), () => res.destroy());
      return;
    }
    res.end(body);
  };
  // Whatever goes wrong with one request (a file that cannot be read after all) ends that one.
  const server = createServer((req, res) => answer(req, res).catch(() => {
    if (res.headersSent) res.destroy();
    else res.writeHead(500, { 'Content-Type': 'text/plain' }).end('cannot read the file');
  }));

  return {
    server,
    // Serve another folder from now on (a new build put up in place of the old).
    setRoot: (dir) => { root = path.resolve(dir); },
    // Rejects when the port cannot be had (error.code 'EADDRINUSE' when another server has it).
    listen: (port = 0, host = '127.0.0.1') => new Promise((resolve, reject) => {
      server.once('error', reject);
      server.listen(port, host, () => {
        server.off('error', reject);
        resolve(`http://${host}:${server.address().port}/`);
      });
    }),
    port: () => server.address().port,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

// The addresses another device on the network reaches this machine at (IPv4, not loopback).
export function lanAddresses(interfaces = networkInterfaces()) {
  return Object.values(interfaces).flat()
    .filter((a) => a && (a.family === 'IPv4' || a.family === 4) && !a.internal)
    .map((a) => a.address);
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const args = process.argv.slice(2);
  const lan = args.includes('--lan');
  const [dist, port = '8123'] = args.filter((a) => a !== '--lan');
  if (!dist || !/^\d+$/.test(port) || Number(port) > 65535) {
    console.error('usage: node serve_page.mjs DIST [PORT] [--lan]');
    process.exit(2);
  }
  const page = createPageServer(dist);
  try {
    await page.listen(Number(port), lan ? '0.0.0.0' : '127.0.0.1');
  } catch (e) {
    const why = e.code === 'EADDRINUSE' ? `port ${port} is in use (another ./web.sh?)`
      : e.code === 'EACCES' ? `port ${port} is not open to this user` : `cannot serve: ${e.message}`;
    console.error(`serve_page: ${why}; PORT=N ./web.sh serves on port N instead`);
    process.exit(1);
  }
  const local = `http://127.0.0.1:${page.port()}/`;
  console.log(`serve_page: ${path.resolve(dist)} on ${local} (Ctrl-C stops)`);
  if (lan) {
    const addresses = lanAddresses().map((a) => `http://${a}:${page.port()}/`);
    if (addresses.length === 0) {
      console.log('serve_page: this machine has no network address other devices could reach');
    } else {
      console.log('serve_page: on a tablet or phone on the same network, open');
      for (const a of addresses) console.log(`    ${a}`);
      // The first address as a QR code, for the tablet's camera.
      const qr = spawnSync('qrencode', ['-t', 'ANSIUTF8', '-m', '2', addresses[0]], { encoding: 'utf8' });
      if (qr.status === 0) process.stdout.write(qr.stdout);
    }
    console.log('serve_page: over plain HTTP on a network the page plays, but cannot be installed or work');
    console.log('serve_page: offline: browsers allow that only over HTTPS (or here, at ' + local + ').');
    console.log('serve_page: for the app on a tablet, copy the folder to any HTTPS static host.');
  }
}
