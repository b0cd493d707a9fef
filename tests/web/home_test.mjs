// The home scene drawn in the page is the desktop's home scene: the whole play area, scaled to
// fit the page, at the screen's pixel density (up to what its pictures hold), with the same trace
// on the console.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { withBrowser, GamePage, pngColours, sameColour, kDesign } from './harness.mjs';

// The desktop's own picture of the home scene at the same game time, and its trace, as the
// reference.
function desktopHome(at) {
  const dir = mkdtempSync(path.join(tmpdir(), 'tiptoe-home-'));
  const file = path.join(dir, 'home.png');
  const trace = path.join(dir, 'trace.jsonl');
  execFileSync(process.env.TIPTOE_DESKTOP_BINARY, ['--headless', '--seed', '7', '--until', String(at + 0.5),
    '--settings', path.join(dir, 'settings'), '--screenshot', String(at), file, '--trace', trace]);
  const lines = readFileSync(trace, 'utf8').split('\n').filter((l) => l);
  return { file, lines, cleanup: () => rmSync(dir, { recursive: true, force: true }) };
}

// The canvas is the play area, as large as the page holds it, its drawing buffer at the screen's
// pixel density but never more than 1644 x 960 (one and a half times the play area).
const kViewports = [
  { name: 'the play area exactly', width: 1096, height: 640, deviceScaleFactor: 1, css: [1096, 640], buffer: [1096, 640] },
  { name: 'a high-density phone', width: 548, height: 320, deviceScaleFactor: 2, css: [548, 320], buffer: [1096, 640] },
  { name: 'a square page (bars above and below)', width: 600, height: 600, deviceScaleFactor: 1, css: [600, 350.4], buffer: [600, 350] },
  { name: 'a tall page in portrait', width: 400, height: 700, deviceScaleFactor: 1.5, css: [400, 233.6], buffer: [600, 350] },
  { name: 'a 2048 x 1536 tablet', width: 1024, height: 768, deviceScaleFactor: 2, css: [1024, 598], buffer: [1644, 960] },
];

test('the home scene fills the page as the desktop draws it', () =>
  withBrowser(async (browser, url) => {
    const reference = desktopHome(6.5);
    try {
      for (const viewport of kViewports) {
        const game = await GamePage.open(browser, url, { viewport });
        await game.sceneShown('Scene_Home');
        // The home's buttons have arrived and the title's sound has played by 5.5 s.
        await game.waitForEvent((e) => e.event === 'sound' && e.file === 'm_name.mp3');
        const canvas = await game.page.evaluate(() => {
          const c = document.getElementById('canvas');
          const r = c.getBoundingClientRect();
          return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height };
        });
        // Within a pixel: the browser's layout rounds the page's share of the play area.
        assert.ok(Math.abs(canvas.width - viewport.buffer[0]) <= 1 && Math.abs(canvas.height - viewport.buffer[1]) <= 1,
          `${viewport.name}: the drawing buffer is ${canvas.width} x ${canvas.height}, not ${viewport.buffer.join(' x ')}`);
        assert.ok(Math.abs(canvas.cssWidth - viewport.css[0]) < 0.5 && Math.abs(canvas.cssHeight - viewport.css[1]) < 0.5,
          `${viewport.name}: the canvas is ${canvas.cssWidth} x ${canvas.cssHeight} on the page, not the play area's ${viewport.css.join(' x ')}`);

        // A grid over the play area: nearly every point has the desktop's colour (a few land on
        // the pulsing button or the turning stars).
        const grid = [];
        for (let gy = 10; gy < kDesign.height; gy += 40)
          for (let gx = 10; gx < kDesign.width; gx += 40) grid.push({ x: gx, y: gy });
        const onPage = await Promise.all(grid.map((g) => game.toPage(g.x, kDesign.height - g.y)));
        // Two points in the page's corners, outside the play area when the shapes differ.
        const corners = [{ x: 1, y: 1 }, { x: viewport.width - 2, y: viewport.height - 2 }];
        const got = await game.colours([...onPage, ...corners]);
        const want = await pngColours(game.page, reference.file, grid);
        const misses = grid.filter((g, i) => !sameColour(got[i], want[i], 40))
          .map((g, i) => `(${g.x},${g.y})`);
        assert.ok(misses.length <= 0.1 * grid.length,
          `${viewport.name}: ${misses.length} of ${grid.length} points differ from the desktop: ${misses.slice(0, 8).join(' ')}`);

        // Outside the play area the page shows black bars.
        const barred = viewport.width / viewport.height !== kDesign.width / kDesign.height;
        if (barred)
          for (const c of got.slice(grid.length)) assert.deepEqual(c, [0, 0, 0], `${viewport.name}: bars`);
        assert.deepEqual(game.problems, [], `${viewport.name}: console problems`);
        // The console trace is the desktop's, line for line, up to the title's sound.
        const upToTitle = (lines) => lines.filter((l) => JSON.parse(l).t <= 5.5);
        assert.deepEqual(upToTitle(game.traceLines), upToTitle(reference.lines), `${viewport.name}: trace`);
        await game.page.close();
      }
    } finally {
      reference.cleanup();
    }
  }));
