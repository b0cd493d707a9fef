// build-web/dist as it is, put on a plain static server (Python's http.server, with its own
// idea of file types and caching) under a folder of the host: the route's first minute plays
// there as on the desktop with nothing wrong on the console, the page can be installed from
// there, and a second copy in another folder of the same host is an app of its own.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, GamePage, distDir, kDesign } from './harness.mjs';

const kMinute = 60;

// The route's commands of its first minute of game time, and its comments.
function firstMinute() {
  return readFileSync(process.env.TIPTOE_ROUTE_SCRIPT, 'utf8').split('\n')
    .filter((l) => { const m = l.match(/^\s*at\s+([\d.]+)/); return !m || Number(m[1]) < kMinute; })
    .join('\n');
}

// A host's folder tree: each of `folders` holds the page's files (links to the build's) and
// the first minute's script.
function hostTree(folders) {
  const top = mkdtempSync(path.join(tmpdir(), 'tiptoe-host-'));
  const dist = distDir();
  for (const folder of folders) {
    const dir = path.join(top, folder);
    mkdirSync(dir, { recursive: true });
    for (const f of readdirSync(dist)) symlinkSync(path.join(dist, f), path.join(dir, f));
    writeFileSync(path.join(dir, 'minute.txt'), firstMinute());
  }
  return top;
}

// python3 -m http.server on a free port of 127.0.0.1 (the page's own origin is a secure one).
async function staticServer(root) {
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', root],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const port = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (c) => {
      out += c;
      const m = out.match(/port (\d+)/);
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', (code) => reject(new Error(`python3 -m http.server ended with ${code}`)));
    setTimeout(() => reject(new Error(`python3 -m http.server gave no port: ${out}`)), 20000);
  });
  return { base: `http://127.0.0.1:${port}/`, close: () => child.kill() };
}

// The build in `dir` changed into another one (its script a comment longer), stamped as the
// build does.
function anotherBuild(dir) {
  for (const f of readdirSync(distDir())) {
    const file = path.join(dir, f);
    rmSync(file);
    cpSync(path.join(distDir(), f), file);
  }
  appendFileSync(path.join(dir, 'index.js'), '\n// another build\n');
  execFileSync(process.execPath, [fileURLToPath(new URL('../../engine/web/stamp_build.mjs', import.meta.url)), dir]);
}

async function withStaticHost(folders, body, prepare = () => {}) {
  const root = hostTree(folders);
  prepare(root);
  const server = await staticServer(root);
  const { browser, close } = await launch();
  try {
    await body(browser, server.base);
  } finally {
    await close();
    server.close();
    rmSync(root, { recursive: true, force: true });
  }
}

test('on a plain static server, in a folder of the host, the route\'s first minute plays as on the desktop', { timeout: 240000 }, () =>
  withStaticHost(['games/tiptoe'], async (browser, base) => {
    const dir = mkdtempSync(path.join(tmpdir(), 'tiptoe-minute-'));
    try {
      writeFileSync(path.join(dir, 'minute.txt'), firstMinute());
      execFileSync(process.env.TIPTOE_DESKTOP_BINARY, ['--headless', '--seed', '7', '--script', path.join(dir, 'minute.txt'),
        '--until', String(kMinute), '--settings', path.join(dir, 'settings'), '--trace', path.join(dir, 'desktop.jsonl')]);
      const before = (lines) => lines.filter((l) => JSON.parse(l).t < kMinute);
      const desktop = before(readFileSync(path.join(dir, 'desktop.jsonl'), 'utf8').split('\n').filter((l) => l));
      assert.ok(desktop.some((l) => JSON.parse(l).event === 'gate'), 'the minute gets as far as the grown-up gate');

      // The links the route opens go nowhere: a new tab in front would pause the game.
      const beforeLoad = (page) => page.evaluateOnNewDocument(() => { window.open = () => null; });
      const game = await GamePage.open(browser, `${base}games/tiptoe/`,
        { query: 'trace=1&mute=1&seed=7&script=minute.txt&unpaced=6', viewport: kDesign, beforeLoad });
      // Six game frames to each frame drawn: a minute of game time is 600 frames.
      await game.waitForFrames(kMinute * 60 / 6 + 10, 180000);
      assert.deepEqual(game.problems, [], 'console problems');
      assert.deepEqual(before(game.traceLines), desktop, 'the page trace is the desktop one');
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }));

test('two copies (two builds) in two folders of one host are two apps, each with its own offline copy', { timeout: 120000 }, () =>
  withStaticHost(['games/tiptoe', 'toys/tiptoe'], async (browser, base) => {
    const ids = [];
    for (const folder of ['games/tiptoe/', 'toys/tiptoe/']) {
      const game = await GamePage.open(browser, `${base}${folder}`);
      await game.page.waitForFunction(
        () => navigator.serviceWorker.controller !== null && navigator.serviceWorker.controller.state === 'activated',
        { timeout: 60000, polling: 100 });
      const cdp = await game.page.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], folder);
      const manifest = JSON.parse((await cdp.send('Page.getAppManifest')).data);
      const { appId } = await cdp.send('Page.getAppId');
      assert.equal(appId, `${base}${folder}`, `the app's id is its folder (manifest id ${manifest.id})`);
      assert.equal(new URL(manifest.start_url, `${base}${folder}manifest.webmanifest`).href, `${base}${folder}`);
      assert.equal(new URL(manifest.scope, `${base}${folder}manifest.webmanifest`).href, `${base}${folder}`);
      assert.deepEqual(game.problems, [], folder);
      ids.push(appId);
      // Each folder's copy is kept beside the other's, whichever worker came last.
      const kept = await game.page.evaluate(async () => (await caches.keys()).map((k) => k.split(' ')[1]).sort());
      assert.deepEqual(kept, ids, 'the offline copies kept');
      await game.page.close();
    }
    assert.notEqual(ids[0], ids[1]);
  }, (root) => anotherBuild(path.join(root, 'toys/tiptoe'))));
