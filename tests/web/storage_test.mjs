// A device short of storage: the settings come before the offline copy of the game, a save that
// cannot be made says so to the grown-ups and is tried again, and no progress is lost once there
// is room again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage, sleep } from './harness.mjs';

const kPlay = [548, 250];
const kCollect = [948, 100];

const shown = (game, id) => game.page.$eval(`#${id}`, (e) => getComputedStyle(e).display !== 'none');
const offlineReady = (game) => game.page.waitForFunction(
  () => navigator.serviceWorker.controller !== null && navigator.serviceWorker.controller.state === 'activated',
  { timeout: 60000, polling: 100 });
const keptFiles = (game) => game.page.evaluate(async () => {
  let n = 0;
  for (const name of await caches.keys()) n += (await (await caches.open(name)).keys()).length;
  return n;
});

// The site's quota set below what it holds: the offline copy of the game is about 7.6 MB, the
// settings a few kB.
const kShortages = [
  { what: 'room for the settings once the offline copy goes', quota: 1000000, roomAfterCopy: true },
  { what: 'no room even without the offline copy', quota: 1000, roomAfterCopy: false },
];

test('under storage pressure the settings are still saved, or a quiet word says they are not', async () => {
  for (const { what, quota, roomAfterCopy } of kShortages) {
    await withBrowser(async (browser, url) => {
      const game = await GamePage.open(browser, url);
      await game.sceneShown('Scene_Home');
      await offlineReady(game);
      assert.ok((await keptFiles(game)) > 0, `${what}: the offline copy is kept to start with`);
      const cdp = await game.page.createCDPSession();
      const origin = new URL(url).origin;
      await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: quota });

      await game.clickUntil(...kPlay, (e) => e.event === 'scene' && e.name === 'Scene_DailyBonus');
      await game.clickUntil(...kCollect, (e) => e.event === 'setting' && e.key === 'coin');
      if (roomAfterCopy) {
        await game.page.waitForFunction(async () => (await caches.keys()).length === 0, { timeout: 15000, polling: 200 });
        await sleep(1000);
        assert.equal(await keptFiles(game), 0, `${what}: the offline copy made room`);
        assert.equal(await shown(game, 'not-kept'), false, `${what}: the settings were saved`);
      } else {
        await game.page.waitForFunction(() => getComputedStyle(document.getElementById('not-kept')).display !== 'none',
          { timeout: 15000, polling: 200 });
        // Room again (another app's files deleted): the next try saves, and the word goes.
        await cdp.send('Storage.overrideQuotaForOrigin', { origin });
        await game.page.waitForFunction(() => getComputedStyle(document.getElementById('not-kept')).display === 'none',
          { timeout: 20000, polling: 200 });
      }
      assert.ok(game.problems.length > 0 && game.problems.every((p) => /^tiptoe: (settings not saved|the offline copy)/.test(p)),
        `${what}: the failed saves are reported:\n${game.problems.join('\n')}`);
      assert.match(game.problems.join('\n'), /settings not saved to IndexedDB: not written after \d+ s/);

      // What a new start finds: the bonus collected, the coins there.
      game.problems = [];
      await game.reload();
      await game.sceneShown('Scene_Home');
      const next = await game.clickUntil(...kPlay, (e) => e.event === 'scene' && e.op === 'replace' && e.name !== 'Scene_Home');
      assert.equal(next.name, 'Scene_Selection', `${what}: the bonus stays collected`);
      const stored = await game.page.evaluate(() => JSON.parse(FS.readFile('/tiptoe/settings.json', { encoding: 'utf8' })));
      assert.equal(stored.coin, 100, what);
      assert.deepEqual(game.problems, [], what);

      // Room again: the offline copy comes back at the next start, and plays with no network.
      await cdp.send('Storage.overrideQuotaForOrigin', { origin });
      await game.reload();
      await game.page.waitForFunction(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        const files = Object.keys(r.active ? JSON.parse(document.getElementById('tiptoe-build').textContent).files : {});
        let n = 0;
        for (const name of await caches.keys()) n += (await (await caches.open(name)).keys()).length;
        return files.length > 0 && n === files.length + 1; // the page too
      }, { timeout: 30000, polling: 250 });
      await game.page.setOfflineMode(true);
      await game.reload();
      await game.sceneShown('Scene_Home');
      assert.deepEqual(game.problems, [], `${what}: offline again`);
    });
  }
});
