// A fresh player's first play opens the daily bonus; collecting pays 100 coins, and the page
// keeps that through a reload and a closed tab (the settings live in IndexedDB).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage, sleep } from './harness.mjs';

const kPlay = [548, 250];
const kCollect = [948, 100];

const settingWrites = (game, key) =>
  game.trace.filter((e) => e.event === 'setting' && e.key === key).map((e) => e.value);

test('the daily bonus pays 100 once, and a reload or a new tab keeps it collected', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url);
    await game.sceneShown('Scene_Home');
    await game.clickUntil(...kPlay, (e) => e.event === 'scene' && e.name === 'Scene_DailyBonus');
    await game.clickUntil(...kCollect, (e) => e.event === 'setting' && e.key === 'coin');
    await game.sceneShown('Scene_Selection');
    assert.deepEqual(settingWrites(game, 'coin'), [100], 'the wallet gets the first day\'s 100');
    assert.deepEqual(settingWrites(game, 'ARRVAL'), [1]);

    // Back on the page later: the launch counts towards the next bonus (only possible with the
    // first one collected), play goes straight to the selection, and the wallet still holds 100.
    await sleep(500);
    await game.reload();
    await game.sceneShown('Scene_Home');
    assert.deepEqual(settingWrites(game, 'DBCOUNT'), [1], 'the launch after the bonus is counted');
    await game.clickUntil(...kPlay, (e) => e.event === 'scene' && e.op === 'replace' && e.name !== 'Scene_Home');
    await game.sceneShown('Scene_Selection');
    assert.equal(game.trace.filter((e) => e.name === 'Scene_DailyBonus').length, 0, 'no second bonus');
    const stored = await game.page.evaluate(() => JSON.parse(FS.readFile('/tiptoe/settings.json', { encoding: 'utf8' })));
    assert.equal(stored.coin, 100);
    assert.deepEqual(game.problems, []);

    // The tab closed and the game opened again in a new one: the same store, one launch on.
    await game.page.close();
    const again = await GamePage.open(browser, url);
    await again.sceneShown('Scene_Home');
    assert.deepEqual(settingWrites(again, 'DBCOUNT'), [2], 'the store outlives the tab');
    const kept = await again.page.evaluate(() => JSON.parse(FS.readFile('/tiptoe/settings.json', { encoding: 'utf8' })));
    assert.equal(kept.coin, 100);
    assert.deepEqual(again.problems, []);
  }));
