// The page's own server (./web.sh): a request it cannot answer gets an error status and the
// server goes on; a port already taken is said plainly; --lan serves on the machine's network
// addresses and prints the one to open on a tablet.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request, createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createPageServer, lanAddresses } from '../../scripts/serve_page.mjs';

const kServer = fileURLToPath(new URL('../../scripts/serve_page.mjs', import.meta.url));

// A folder with a page in it, and a file beside the folder that must never be served.
function site() {
  const top = mkdtempSync(path.join(tmpdir(), 'tiptoe-server-'));
  const dist = path.join(top, 'dist');
  spawnSync('mkdir', [dist]);
  writeFileSync(path.join(dist, 'index.html'), '<p>page</p>');
  writeFileSync(path.join(top, 'secret.txt'), 'secret');
  return { top, dist, remove: () => rmSync(top, { recursive: true, force: true }) };
}

// A GET with the path sent exactly as given (no client-side clean-up).
const get = (port, rawPath) => new Promise((resolve, reject) => {
  const req = request({ host: '127.0.0.1', port, path: rawPath }, (res) => {
    let body = '';
    res.on('data', (c) => { body += c; });
    res.on('end', () => resolve({ status: res.statusCode, body }));
  });
  req.on('error', reject);
  req.end();
});

test('a request the server cannot answer gets an error status, and the server goes on', async () => {
  const { dist, remove } = site();
  const page = createPageServer(dist);
  await page.listen();
  try {
    const port = page.port();
    for (const [rawPath, status] of [
      ['/%E0%A4%A', 400], // cut-off percent escape
      ['/%', 400],
      ['/..%2Fsecret.txt', 403], // out of the folder, the slash escaped
      ['/..%2f..%2f..%2fetc%2fpasswd', 403],
      ['/%2e%2e/secret.txt', 404], // the dots escaped: read as the folder's own /secret.txt
      ['/index%00.html', 404],
      ['/index.html/', 404],
    ]) {
      const r = await get(port, rawPath);
      assert.equal(r.status, status, rawPath);
      assert.doesNotMatch(r.body, /secret|root:/, rawPath);
      assert.equal((await get(port, '/')).status, 200, `the server answers after ${rawPath}`);
    }
  } finally {
    await page.close();
    remove();
  }
});

test('a port already taken is said plainly, with the PORT that picks another', async () => {
  const { dist, remove } = site();
  const taken = createServer(() => {});
  await new Promise((r) => taken.listen(0, '127.0.0.1', r));
  try {
    const r = spawnSync(process.execPath, [kServer, dist, String(taken.address().port)],
      { encoding: 'utf8', timeout: 20000 });
    assert.equal(r.status, 1);
    assert.match(r.stderr, new RegExp(`port ${taken.address().port} is in use.*PORT=N \\./web\\.sh`));
    assert.doesNotMatch(r.stderr, /at .*\.mjs:\d+/, 'no stack trace');
  } finally {
    taken.close();
    remove();
  }
});

test('the addresses printed for other devices are the machine\'s own network ones', () => {
  const interfaces = {
    lo: [{ address: '127.0.0.1', family: 'IPv4', internal: true }, { address: '::1', family: 'IPv6', internal: true }],
    eth0: [{ address: '10.1.2.3', family: 'IPv4', internal: false }, { address: 'fe80::1', family: 'IPv6', internal: false }],
    wlan0: [{ address: '172.20.0.9', family: 4, internal: false }],
  };
  assert.deepEqual(lanAddresses(interfaces), ['10.1.2.3', '172.20.0.9']);
  assert.deepEqual(lanAddresses({ lo: interfaces.lo }), []);
});

// In a network namespace of the test's own, with one made-up network address: the server on
// --lan answers there, at the address it prints.
test('--lan serves on the network address it prints, and says what plain HTTP cannot do', async (t) => {
  if (process.getuid() !== 0 || spawnSync('unshare', ['--net', 'true']).status !== 0) {
    t.skip('needs root to make a network namespace');
    return;
  }
  const { dist, remove } = site();
  try {
    const address = '192.0.2.77';
    const script = `set -e
      ip link set lo up
      ip link add tiptoe0 type veth peer name tiptoe1
      ip addr add ${address}/24 dev tiptoe0
      ip link set tiptoe1 up
      ip link set tiptoe0 up
      "$NODE" "$SERVER" "$DIST" 0 --lan > "$OUT" 2>&1 &
      server=$!
      for i in $(seq 100); do grep -q 'http://${address}:' "$OUT" && break; sleep 0.1; done
      url=$(grep -o 'http://${address}:[0-9]*/' "$OUT" | head -1)
      "$NODE" -e 'fetch(process.argv[1]).then(async (r) => console.log("fetched", r.status, await r.text()))' "$url"
      kill $server`;
    const out = path.join(dist, '..', 'server.out');
    const r = spawnSync('unshare', ['--net', 'sh', '-c', script], {
      encoding: 'utf8', timeout: 30000,
      env: { ...process.env, NODE: process.execPath, SERVER: kServer, DIST: dist, OUT: out },
    });
    const printed = spawnSync('cat', [out], { encoding: 'utf8' }).stdout;
    assert.equal(r.status, 0, r.stderr + printed);
    assert.match(r.stdout, /fetched 200 <p>page<\/p>/);
    assert.match(printed, new RegExp(`open\\n +http://${address.replace(/\./g, '\\.')}:\\d+/`));
    assert.match(printed, /plain HTTP on a network the page plays, but cannot be installed or work\s+serve_page: offline/);
  } finally {
    remove();
  }
});
