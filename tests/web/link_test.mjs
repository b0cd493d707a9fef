// A link out of the game, once a grown-up has answered the gate, opens in a new tab that
// cannot reach back into the game's page; a store link becomes its web page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage } from './harness.mjs';

const kRateUs = [68, 270];

test('rate us opens the store page in a new tab, without a way back to the game', () =>
  withBrowser(async (browser, gameUrl) => {
    const game = await GamePage.open(browser, gameUrl);
    await game.sceneShown('Scene_Home');
    const gate = await game.clickUntil(...kRateUs, (e) => e.event === 'gate' && e.op === 'open');
    const opened = new Promise((resolve) => browser.on('targetcreated', resolve));
    await game.answerGate(gate);
    const url = await game.waitForEvent((e) => e.event === 'url');
    assert.match(url.url, /^market:\/\/details\?id=/);
    assert.match(url.opened, /^https:\/\/.+details\?id=/, 'a store link is opened as its web page');
    const tab = await opened;
    assert.equal(tab.url(), url.opened, 'the new tab shows what the trace says was opened');
    const page = await tab.page();
    assert.notEqual(page, game.page, 'a new tab, not the game\'s');
    assert.equal(await page.evaluate(() => window.opener), null, 'the tab cannot reach the game');
    assert.equal(game.page.url().startsWith(gameUrl), true, 'the game stays where it was');
    assert.deepEqual(game.problems, []);
  }));
