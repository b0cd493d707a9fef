// A download that fails (a file missing on the server, a connection dropped half way, a file
// cut short, a server that stalls or never answers) ends in a plain message and a retry button
// instead of "Loading…" for ever, and the retry starts the game once the files come whole:
// from the same build, from a newer one put up in between, and never in the browser's own
// offline page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { withBrowser, GamePage, copyBuild } from './harness.mjs';

// The cases of a stalling server give a stalled download up after 4 s (15 s on a real page);
// the others keep the page's own wait, so a loaded machine's slow start is never taken for a stall.
const kQuery = 'trace=1&mute=1';
const kStall = 4;

const kFaults = [
  { file: 'index.data', fault: 'missing', says: /index\.data: the server answered 404/ },
  { file: 'index.data', fault: 'cut', says: /index\.data: .*\(\d+ bytes arrived\)/ },
  { file: 'index.wasm', fault: 'short', says: /index\.wasm: \d+ bytes arrived of \d+/ },
  { file: 'index.data', fault: 'stall', stall: kStall, says: /index\.data: no data for 4 s \([1-9]\d* bytes arrived\)/ },
  { file: 'index.wasm', fault: 'silent', stall: kStall, says: /index\.wasm: no data for 4 s \(0 bytes arrived\)/ },
];

const shown = (page, id) => page.$eval(`#${id}`, (e) => getComputedStyle(e).display !== 'none');
const failedShown = (page) => page.waitForFunction(
  () => getComputedStyle(document.getElementById('failed')).display !== 'none', { timeout: 30000 });

// The page on a server that breaks one of its files, once it shows the failed download.
async function openFailing(browser, url, stall = null) {
  const page = await browser.newPage();
  const game = new GamePage(page);
  await page.goto(`${url}?${kQuery}${stall ? `&stall=${stall}` : ''}`);
  await failedShown(page);
  return { page, game };
}

test('a failed download says so and offers a retry, which then starts the game', async () => {
  for (const { file, fault, stall, says } of kFaults) {
    let broken = true;
    await withBrowser(async (browser, url) => {
      const { page, game } = await openFailing(browser, url, stall);
      assert.equal(await shown(page, 'loading'), false, `${file} ${fault}: no "Loading…" left behind`);
      assert.equal(await shown(page, 'retry'), true, `${file} ${fault}: a retry button`);
      assert.match(game.problems.join('\n'), says, `${file} ${fault}: the console names what went wrong`);
      assert.equal(game.trace.length, 0, `${file} ${fault}: the game did not start on a broken file`);

      broken = false;
      await page.click('#retry');
      await game.sceneShown('Scene_Home');
      assert.equal(await shown(page, 'failed'), false, `${file} ${fault}: the message goes`);
    }, { fault: (name) => (broken && name === file ? fault : null) });
  }
});

test('a new build put up between the page and its files: one Try again starts the new build', async () => {
  const work = await mkdtemp(path.join(tmpdir(), 'tiptoe-builds-'));
  try {
    // Build B: build A with a different asset package.
    const a = path.join(work, 'a'), b = path.join(work, 'b');
    const idA = await copyBuild(a);
    const idB = await copyBuild(b, (dir) => appendFile(path.join(dir, 'index.data'), Buffer.alloc(64)));
    assert.notEqual(idA, idB);

    let server = null;
    await withBrowser(async (browser, url, own) => {
      server = own;
      const { page, game } = await openFailing(browser, url);
      assert.match(game.problems.join('\n'), /index\.data: (\d+ bytes arrived of \d+|not the file of this build)/);

      await page.click('#retry');
      await game.sceneShown('Scene_Home');
      assert.equal((await page.evaluate(() => window.tiptoeStarted)).build, idB);
    }, {
      dist: a,
      // B goes up once A's page has been sent.
      fault: (name) => { if (name === 'index.html') server.setRoot(b); return null; },
    });
  } finally {
    await rm(work, { recursive: true, force: true });
  }
});

test('Try again while still offline keeps the game\'s own message, and works once online', () => {
  let broken = true;
  return withBrowser(async (browser, url) => {
    const { page, game } = await openFailing(browser, url);
    await page.evaluate(() => { window.tiptoeStillHere = true; });

    await page.setOfflineMode(true);
    broken = false;
    for (let i = 0; i < 2; i++) {
      await page.click('#retry');
      await page.waitForFunction(() => !document.getElementById('retry').disabled, { timeout: 10000 });
    }
    assert.equal(await page.evaluate(() => window.tiptoeStillHere), true, 'the same page, not the browser\'s offline page');
    assert.equal(await shown(page, 'failed'), true, 'the message stays');
    assert.match(game.problems.join('\n'), /still no page to start again/);

    await page.setOfflineMode(false);
    await Promise.all([page.waitForNavigation(), page.click('#retry')]);
    await game.sceneShown('Scene_Home');
    // The game's own script missing: once it has been asked for, only a fresh page can start.
  }, { fault: (name) => (name === 'index.js' && broken ? 'missing' : null) });
});
