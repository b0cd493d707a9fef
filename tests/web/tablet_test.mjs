// A tablet's ways of leaving and pausing: the tablet turned upright holds the game under a
// picture asking to turn it back, the browser's back is the game's back key, and the exit
// dialog's yes ends in a screen that starts the game anew at a tap.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage, sleep } from './harness.mjs';

const kLandscape = { width: 1024, height: 768 };
const kPortrait = { width: 768, height: 1024 };
const kPlay = [548, 250];
const kCollect = [948, 100];
const kCleanTheShop = [893, 200];
const kExitYes = [350, 515];

const shown = (game, id) => game.page.$eval(`#${id}`, (e) => getComputedStyle(e).display !== 'none');
const audioState = (game) =>
  game.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

test('turned upright the game waits under a picture to turn the tablet; turned back it goes on', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url, { query: 'trace=1&seed=7', viewport: kLandscape, touch: true });
    await game.waitForEvent((e) => e.event === 'sound' && e.file === 'm_name.mp3');
    assert.equal(await shown(game, 'turn'), false);

    await game.page.setViewport({ ...kPortrait, hasTouch: true, isMobile: true });
    await game.page.waitForFunction(() => window.tiptoeFrames > 0 && Module.tiptoeHeld, { timeout: 5000 });
    await sleep(300);
    const frames = await game.frames();
    const events = game.trace.length;
    // The home's hint hand comes after 5 s of waiting: the game's clock must not run that far.
    await sleep(6000);
    assert.equal(await shown(game, 'turn'), true, 'the picture asks to turn the tablet');
    assert.equal(await game.frames(), frames, 'no frame drawn');
    assert.equal(game.trace.length, events, 'nothing happens in the game');
    assert.equal(await audioState(game), 'suspended', 'no sound');

    await game.page.setViewport({ ...kLandscape, hasTouch: true, isMobile: true });
    await game.waitForFrames(frames + 10);
    assert.equal(await shown(game, 'turn'), false);
    assert.equal(await audioState(game), 'running', 'the sound goes on');
    await game.tapUntil(...kPlay, (e) => e.event === 'scene' && e.name === 'Scene_DailyBonus');
    assert.deepEqual(game.problems, []);
  }));

test('the browser\'s back in the shop cleaning goes home, and the page is still the game', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url, { touch: true });
    await game.sceneShown('Scene_Home');
    await game.tapUntil(...kPlay, (e) => e.event === 'scene' && e.name === 'Scene_DailyBonus');
    await game.tapUntil(...kCollect, (e) => e.event === 'scene' && e.name === 'Scene_Selection');
    await game.tapUntil(...kCleanTheShop, (e) => e.event === 'scene' && e.name === 'Scene_Decoration', 1000, 60000);
    // Past the page turn into the shop (keys wait while a scene changes).
    await sleep(3500);
    const address = game.page.url();
    await game.page.evaluate(() => { window.tiptoeStillHere = true; });

    await game.page.goBack();
    const home = await game.waitForEvent((e) => e.event === 'scene' && e.name === 'Scene_Home' &&
      e.t > game.trace.find((d) => d.name === 'Scene_Decoration').t);
    assert.equal(home.op, 'replace');
    assert.equal(game.trace.filter((e) => e.event === 'message' && e.text === 'showSlot1').length, 1,
      'the cleaning\'s own back: the message, then home');
    await game.page.waitForFunction(() => history.state && history.state.tiptoe, { timeout: 5000 });
    assert.equal(game.page.url(), address);
    assert.equal(await game.page.evaluate(() => window.tiptoeStillHere), true, 'the same page, never reloaded');
    const frames = await game.frames();
    await game.waitForFrames(frames + 10);

    // Back again, on the home: its exit dialog (and its message), still on the page.
    await sleep(1500);
    await game.page.goBack();
    await game.waitForEvent(() => game.trace.filter((e) => e.event === 'message' && e.text === 'showSlot1').length === 2);
    await sleep(500);
    assert.equal(await game.page.evaluate(() => window.tiptoeStillHere), true);
    assert.deepEqual(game.problems, []);
  }));

test('the exit dialog\'s yes ends in a screen that starts the game anew at a tap', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url, { touch: true });
    await game.sceneShown('Scene_Home');
    await sleep(1500);
    await game.page.keyboard.press('Escape');
    await game.tapUntil(...kExitYes, (e) => e.event === 'exit');
    await game.page.waitForFunction(() => getComputedStyle(document.getElementById('again')).display !== 'none',
      { timeout: 5000 });
    await sleep(800);
    game.trace = [];
    const tap = await game.toPage(548, 320);
    await Promise.all([game.page.waitForNavigation(), game.page.touchscreen.tap(tap.x, tap.y)]);
    await game.waitForEvent((e) => e.event === 'scene' && e.op === 'run' && e.name === 'Scene_Splash');
    await game.sceneShown('Scene_Home');
    assert.equal(await shown(game, 'again'), false);
    assert.deepEqual(game.problems, []);
  }));

// Two backs with no gap between them: the second comes before the page has stepped up again.
const kDoubleBacks = [
  { gap: 'in one go', press: () => { history.back(); history.back(); } },
  { gap: 'at the next turn', press: () => { history.back(); setTimeout(() => history.back(), 0); } },
  { gap: '30 ms apart', press: () => { history.back(); setTimeout(() => history.back(), 30); } },
];

test('backs pressed with no gap between them stay on the game, however many', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url, { touch: true });
    await game.sceneShown('Scene_Home');
    await sleep(1500);
    await game.tap(700, 30); // the first gesture, on the floor where nothing answers
    await game.page.waitForFunction(() => history.state && history.state.tiptoe, { timeout: 5000 });
    const address = game.page.url();
    await game.page.evaluate(() => { window.tiptoeStillHere = true; });
    for (const round of [...kDoubleBacks, ...kDoubleBacks]) {
      await game.page.evaluate(round.press);
      await sleep(800);
      const here = await game.page.evaluate(() => window.tiptoeStillHere === true).catch(() => false);
      assert.ok(here && game.page.url() === address, `${round.gap}: the page is still the game`);
      await game.page.waitForFunction(() => history.state && history.state.tiptoe, { timeout: 5000 });
    }
    assert.ok(game.trace.some((e) => e.event === 'message' && e.text === 'showSlot1'), 'the game heard its back key');
    const frames = await game.frames();
    await game.waitForFrames(frames + 10);
    assert.deepEqual(game.problems, []);
  }));
