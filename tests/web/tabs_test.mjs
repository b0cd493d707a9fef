// The game open in two tabs plays in one at a time: the other says so and waits, and takes over
// (reading the progress the first one made) once the first is closed, or out of sight while
// another tab waits. Two games on one store would each save over the other's progress.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage, sleep } from './harness.mjs';

const kPlay = [548, 250];
const kCollect = [948, 100];

const shown = (game, id) => game.page.$eval(`#${id}`, (e) => getComputedStyle(e).display !== 'none');
const waitShown = (game, id, timeout = 30000) => game.page.waitForFunction(
  (i) => getComputedStyle(document.getElementById(i)).display !== 'none', { timeout, polling: 100 }, id);
const storedCoin = (game) => game.page.evaluate(() => JSON.parse(FS.readFile('/tiptoe/settings.json', { encoding: 'utf8' })).coin);

async function collectBonus(game) {
  await game.sceneShown('Scene_Home');
  await game.clickUntil(...kPlay, (e) => e.event === 'scene' && e.name === 'Scene_DailyBonus');
  await game.clickUntil(...kCollect, (e) => e.event === 'setting' && e.key === 'coin');
  await game.sceneShown('Scene_Selection');
  await sleep(500);
}

// From the home's play, where the game goes: the bonus if it is still to collect.
async function afterPlay(game) {
  await game.sceneShown('Scene_Home');
  const next = await game.clickUntil(...kPlay, (e) => e.event === 'scene' && e.op === 'replace' && e.name !== 'Scene_Home');
  return next.name;
}

test('a second tab waits while the first plays, and goes on with its progress once it closes', () =>
  withBrowser(async (browser, url) => {
    const first = await GamePage.open(browser, url);
    await collectBonus(first);

    // Both in sight, in windows of their own.
    const second = await GamePage.open(browser, url, { inWindow: true, started: false });
    await waitShown(second, 'elsewhere');
    assert.equal(await second.page.evaluate(() => document.hidden), false);
    const frames = await first.frames();
    await sleep(7000);
    assert.equal(await shown(second, 'elsewhere'), true, 'still waiting while the first tab is in sight');
    assert.deepEqual(second.trace, [], 'the second game has not started');
    assert.ok((await first.frames()) > frames, 'the first tab plays on');
    assert.equal(await shown(first, 'elsewhere'), false);

    await first.page.close();
    assert.equal(await afterPlay(second), 'Scene_Selection', 'the bonus the first tab collected stays collected');
    assert.equal(await storedCoin(second), 100);
    assert.equal(await shown(second, 'elsewhere'), false);
    assert.deepEqual([...first.problems, ...second.problems], []);
  }));

test('a tab out of sight hands over to the one that waits, and starts anew when it has the store back', () =>
  withBrowser(async (browser, url) => {
    const first = await GamePage.open(browser, url);
    await first.sceneShown('Scene_Home');
    const second = await GamePage.open(browser, url, { inWindow: true, started: false });
    await waitShown(second, 'elsewhere');

    // The first tab out of sight (another tab in front of it in its window): a few seconds on,
    // the waiting tab has the store.
    const opened = browser.waitForTarget((t) => t.opener() === first.page.target());
    await first.page.evaluate(() => { window.open('about:blank', '_blank'); });
    const other = await (await opened).page();
    await first.page.waitForFunction(() => document.hidden, { timeout: 5000 });
    assert.equal(await second.page.evaluate(() => document.hidden), false, 'the waiting tab is in sight');
    await collectBonus(second);
    assert.equal(await storedCoin(second), 100);
    assert.equal(await first.page.evaluate(() => document.getElementById('elsewhere').classList.contains('shown')), true,
      'the first tab now says the game is open elsewhere');

    // Back in sight, the first tab waits for the second, then starts anew on what it saved.
    await first.page.bringToFront();
    await sleep(1000);
    assert.equal(await shown(first, 'elsewhere'), true);
    assert.equal(await first.page.evaluate(() => Module.tiptoeHeld), true, 'the old game stays held');
    first.trace = [];
    await second.page.close();
    await first.waitForEvent((e) => e.event === 'scene' && e.op === 'run' && e.name === 'Scene_Splash');
    assert.equal(await afterPlay(first), 'Scene_Selection', 'the bonus is not paid twice');
    assert.equal(await storedCoin(first), 100);
    await other.close();
    assert.deepEqual([...first.problems, ...second.problems], []);
  }));
