// The page hidden is the game gone to the background: nothing moves, no sound plays, and it
// all carries on when the page is shown again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage, sameColour, sleep } from './harness.mjs';

// Points over the play button, which pulses and spins without end once the home is in.
function aroundPlay() {
  const points = [];
  for (let dy = -60; dy <= 60; dy += 15)
    for (let dx = -60; dx <= 60; dx += 15) points.push([548 + dx, 250 + dy]);
  return points;
}

async function moving(game, points) {
  const first = await game.colours(points);
  for (let i = 0; i < 5; i++) {
    await sleep(150);
    const later = await game.colours(points);
    if (later.some((c, k) => !sameColour(c, first[k], 8))) return true;
  }
  return false;
}

const audioState = (game) =>
  game.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

async function homeIn(browser, url) {
  // With sound: the page's audio must stop while hidden.
  const game = await GamePage.open(browser, url, { query: 'trace=1&seed=7' });
  await game.waitForEvent((e) => e.event === 'sound' && e.file === 'm_name.mp3');
  await sleep(1200);
  return game;
}

test('switching to another tab stops the frames and the sound until the page is back', () =>
  withBrowser(async (browser, url) => {
    const game = await homeIn(browser, url);
    assert.equal(await audioState(game), 'running');
    const other = await browser.newPage();
    await other.bringToFront();
    await game.page.waitForFunction(() => document.hidden);
    await sleep(300);
    const frames = await game.frames();
    const events = game.trace.length;
    await sleep(1500);
    assert.equal(await game.frames(), frames, 'no frame drawn while hidden');
    assert.equal(game.trace.length, events, 'nothing happens in the game while hidden');
    assert.equal(await audioState(game), 'suspended', 'the sound stops while hidden');

    await game.page.bringToFront();
    await game.waitForFrames(frames + 10);
    assert.equal(await audioState(game), 'running', 'the sound goes on');
    const points = await Promise.all(aroundPlay().map((p) => game.toPage(...p)));
    assert.ok(await moving(game, points), 'the home moves again');
    assert.deepEqual(game.problems, []);
  }));

test('a page reported hidden while it still draws pauses the game', () =>
  withBrowser(async (browser, url) => {
    const game = await homeIn(browser, url);
    const points = await Promise.all(aroundPlay().map((p) => game.toPage(...p)));
    assert.ok(await moving(game, points), 'the play button moves before');
    // Some systems cover a page (a locked screen, a minimised window) and keep its animation
    // frames coming; the page is told it is hidden all the same.
    const setHidden = (hidden) => game.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const frames = await game.frames();
    await sleep(300);
    const events = game.trace.length;
    assert.ok(!(await moving(game, points)), 'nothing moves while hidden');
    assert.equal(game.trace.length, events, 'no sound or scene change while hidden');
    assert.equal(await audioState(game), 'suspended');

    await setHidden(false);
    assert.ok(await moving(game, points), 'the play button moves again once shown');
    assert.ok((await game.frames()) > frames);
    assert.deepEqual(game.problems, []);
  }));
