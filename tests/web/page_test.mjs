// What a page does that a window does not: sound waits for the child's first touch or click,
// and the corner button puts the game full screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage, sleep } from './harness.mjs';

const audioState = (game) =>
  game.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

// A press on the floor in front of the counter, where nothing on the home answers.
const kNowhere = [700, 30];

const kFirstPresses = [
  { by: 'a click', touch: false, press: (game) => game.click(...kNowhere) },
  { by: 'a finger', touch: true, press: (game) => game.tap(...kNowhere) },
  // Modifier keys and Escape are not gestures to a browser; any other key is.
  { by: 'a key', touch: false, press: (game) => game.page.keyboard.press('Space') },
];

// Under the browsers' real rule: sound only in answer to a gesture, and a finger counts only
// when it lifts. Nothing but the press may count as the child's gesture, so the page is read
// with peek, never evaluate.
test('sound starts with the first touch, click or key, as browsers allow', () =>
  withBrowser(async (browser, url) => {
    const state = (game) => game.peek('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
    for (const { by, touch, press } of kFirstPresses) {
      const game = await GamePage.open(browser, url, { query: 'trace=1&seed=7', touch, untouched: true });
      await game.sceneShown('Scene_Home');
      await sleep(500);
      assert.equal(await game.peek('navigator.userActivation.hasBeenActive'), false, `${by}: no gesture yet`);
      assert.equal(await state(game), 'suspended', `${by}: silent before`);
      await press(game);
      for (let tries = 0; (await state(game)) !== 'running'; tries++) {
        assert.ok(tries < 50, `${by}: the sound never started (${await state(game)})`);
        await sleep(100);
      }
      assert.deepEqual(game.problems, [], by);
      await game.page.close();
    }
  }, { realAutoplay: true }));

test('the corner button goes full screen and back, the game filling the screen', () =>
  withBrowser(async (browser, url) => {
    // A wide page: the button sits in the bar beside the play area.
    const game = await GamePage.open(browser, url, { viewport: { width: 1280, height: 640 } });
    await game.page.click('#fullscreen');
    await game.page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    const box = await game.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, right: innerWidth - r.right, bottom: innerHeight - r.bottom };
    });
    // The play area as large as the screen holds it, in the middle.
    const near = (a, b) => Math.abs(a - b) < 1;
    assert.ok((near(box.left, 0) || near(box.top, 0)) && near(box.left, box.right) && near(box.top, box.bottom),
      `the canvas fills the screen's middle: ${JSON.stringify(box)}`);
    await game.page.click('#fullscreen');
    await game.page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    assert.deepEqual(game.problems, []);
  }));

// The button is never over the play area, where the child's taps belong to the game: it sits
// in a bar wide enough for it, or is left out.
test('the full-screen button keeps off the play area at every shape of page', () =>
  withBrowser(async (browser, url) => {
    const shapes = [
      { width: 1096, height: 640, shows: false }, { width: 1280, height: 640, shows: true },
      { width: 1096, height: 760, shows: true }, { width: 1110, height: 650, shows: false },
      { width: 400, height: 700, shows: true },
    ];
    for (const shape of shapes) {
      const game = await GamePage.open(browser, url, { viewport: { width: shape.width, height: shape.height } });
      const box = await game.page.evaluate(() => {
        const b = document.getElementById('fullscreen');
        const r = b.getBoundingClientRect();
        return getComputedStyle(b).display === 'none' ? null : { x0: r.left, y0: r.top, x1: r.right, y1: r.bottom };
      });
      const name = `${shape.width} x ${shape.height}`;
      assert.equal(box !== null, shape.shows, `${name}: shown`);
      if (box) {
        const low = await game.toPage(0, 0), high = await game.toPage(1096, 640);
        const apart = box.x0 >= low.x + (high.x - low.x) || box.y0 >= low.y || box.x1 <= low.x || box.y1 <= high.y;
        assert.ok(apart, `${name}: the button ${JSON.stringify(box)} lies over the play area`);
      }
      await game.page.close();
    }
  }));
