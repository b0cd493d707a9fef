// A download that fails (a file missing on the server, a connection dropped half way, a file
// cut short) ends in a plain message and a retry button instead of "Loading…" for ever, and the
// retry starts the game once the files come whole.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage } from './harness.mjs';

const kFaults = [
  { file: 'index.data', fault: 'missing', says: /index\.data: the server answered 404/ },
  { file: 'index.data', fault: 'cut', says: /index\.data: .*\(\d+ bytes arrived\)/ },
  { file: 'index.wasm', fault: 'short', says: /index\.wasm: \d+ bytes arrived of \d+/ },
];

const shown = (page, id) => page.$eval(`#${id}`, (e) => getComputedStyle(e).display !== 'none');

test('a failed download says so and offers a retry, which then starts the game', async () => {
  for (const { file, fault, says } of kFaults) {
    let broken = true;
    await withBrowser(async (browser, url) => {
      const page = await browser.newPage();
      const game = new GamePage(page);
      await page.goto(`${url}?trace=1&mute=1`);
      await page.waitForFunction(() => getComputedStyle(document.getElementById('failed')).display !== 'none',
        { timeout: 30000 });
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
