// The whole route played in the page, from its script file on the page's own server: the
// console trace is the desktop's, line for line, and the frame at every screenshot the route
// names matches the desktop's headless frame of the same game time (within 8 levels of the
// colours the desktop has within 2 pixels, for smooth against nearest sampling along edges; no
// area drawn wrong). The page plays unpaced, six game frames to each frame drawn, so the route
// takes about a minute rather than seven.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { withBrowser, GamePage, kDesign } from './harness.mjs';

const route = process.env.TIPTOE_ROUTE_SCRIPT;
const compare = process.env.TIPTOE_FRAME_COMPARE;

function screenshots() {
  return readFileSync(route, 'utf8').split('\n').map((l) => l.trim().split(/\s+/))
    .filter((w) => w[0] === '#' && w[1] === 'screenshot').map((w) => ({ at: w[2], name: w[3] }));
}

test('the whole route plays in the page as on the desktop', { timeout: 280000 }, async () => {
  const shots = screenshots();
  assert.ok(shots.length > 0, 'the route names its screenshots');
  const dir = mkdtempSync(path.join(tmpdir(), 'tiptoe-route-'));
  try {
    const args = ['--headless', '--seed', '7', '--script', route, '--settings', path.join(dir, 'settings'),
      '--trace', path.join(dir, 'desktop.jsonl')];
    for (const s of shots) args.push('--screenshot', s.at, path.join(dir, `${s.name}-desktop.png`));
    execFileSync(process.env.TIPTOE_DESKTOP_BINARY, args, { stdio: 'pipe' });
    const desktop = readFileSync(path.join(dir, 'desktop.jsonl'), 'utf8').split('\n').filter((l) => l);

    await withBrowser(async (browser, url) => {
      const query = ['trace=1', 'mute=1', 'seed=7', 'script=route.txt', 'unpaced=6',
        ...shots.map((s) => `screenshot=${s.at}`)].join('&');
      // The links the route opens (rate us) go nowhere: a new tab in front would hide the game
      // and pause it, which the desktop run never is.
      const beforeLoad = (page) => page.evaluateOnNewDocument(() => { window.open = () => null; });
      const game = await GamePage.open(browser, url, { query, viewport: kDesign, beforeLoad });
      const started = Date.now();
      await game.waitForEvent((e) => e.event === 'exit', 240000);
      console.log(`the route played in ${((Date.now() - started) / 1000).toFixed(0)} s`);
      await game.page.waitForFunction(() => window.tiptoeEndStatus !== undefined, { timeout: 10000 });
      assert.equal(await game.page.evaluate(() => window.tiptoeEndStatus), 0, 'the page run ends well');
      assert.deepEqual(game.problems, [], 'console problems');
      assert.deepEqual(game.traceLines.filter((l) => JSON.parse(l).event === 'render_error'), []);
      assert.deepEqual(game.traceLines, desktop, 'the page trace is the desktop one');

      const wrong = [];
      for (const s of shots) {
        const bytes = await game.page.evaluate((at) => Array.from(FS.readFile(`/screenshots/${at}.png`)), s.at);
        const file = path.join(dir, `${s.name}-page.png`);
        writeFileSync(file, Buffer.from(bytes));
        const r = spawnSync(compare, [file, path.join(dir, `${s.name}-desktop.png`), '8', '2'], { encoding: 'utf8' });
        console.log(r.stdout.trim());
        if (r.status !== 0) wrong.push(`${s.name}: ${r.stdout.trim()}`);
      }
      assert.deepEqual(wrong, [], 'frames that differ from the desktop');
    }, { files: { 'route.txt': route } });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
