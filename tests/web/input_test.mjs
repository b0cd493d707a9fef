// Fingers and the mouse reach the game: a finger tap plays, two fingers are two touches, and in
// the shop cleaning a piece of trash dragged to the bin, by mouse or by finger, goes in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage, sameColour, sleep } from './harness.mjs';

const kPlay = [548, 250];
const kCollect = [948, 100];
const kCleanTheShop = [893, 200];
const kBin = [968, 120];
// Two of the four pieces of trash on the floor.
const kTrash = [[128, 106], [298, 106]];

const binned = (game) => game.trace.filter((e) => e.event === 'sound' && e.file === 'm_trash.mp3').length;

test('a finger tap plays, and mouse and finger drags bin the trash', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url, { touch: true });
    await game.sceneShown('Scene_Home');
    await game.tapUntil(...kPlay, (e) => e.event === 'scene' && e.name === 'Scene_DailyBonus');
    assert.equal(game.trace.filter((e) => e.event === 'scene' && e.name === 'Scene_DailyBonus').length, 1,
      'one tap opens the bonus once');
    await game.tapUntil(...kCollect, (e) => e.event === 'scene' && e.name === 'Scene_Selection');
    await game.tapUntil(...kCleanTheShop, (e) => e.event === 'scene' && e.name === 'Scene_Decoration', 1000, 60000);

    const drags = [
      { by: 'mouse', from: kTrash[0], drag: (from) => game.mouseDrag(from, kBin) },
      { by: 'finger', from: kTrash[1], drag: (from) => game.fingerDrag(from, kBin) },
    ];
    for (const { by, from, drag } of drags) {
      const spot = await game.toPage(...from);
      const [before] = await game.colours([spot]);
      const count = binned(game);
      // The trash is ready once the scene's entrance is over: try until it is picked up.
      for (let tries = 0; binned(game) === count; tries++) {
        assert.ok(tries < 20, `${by}: the trash never reached the bin`);
        await drag(from);
        await sleep(500);
      }
      assert.equal(binned(game), count + 1, `${by}: one piece binned`);
      await sleep(800);
      const [after] = await game.colours([spot]);
      assert.ok(!sameColour(before, after, 10), `${by}: the trash has left its spot (${before} then ${after})`);
    }
    assert.deepEqual(game.problems, []);
  }));

test('two fingers are two touches: one lifted off the floor does not cancel the other on play', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url, { touch: true });
    await game.sceneShown('Scene_Home');
    const cdp = await game.page.createCDPSession();
    const floor = await game.toPage(700, 30), play = await game.toPage(...kPlay);
    const fingers = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    // A finger rests on the floor, a second presses play, and both lift, the floor's first: if
    // the fingers were one touch, lifting off the floor would cancel the press on play.
    await game.pressUntil(async () => {
      await fingers('touchStart', [{ ...floor, id: 1 }]);
      await fingers('touchStart', [{ ...floor, id: 1 }, { ...play, id: 2 }]);
      await fingers('touchEnd', []);
    }, (e) => e.event === 'scene' && e.name === 'Scene_DailyBonus', 700, 30000);
    assert.deepEqual(game.problems, []);
  }));
