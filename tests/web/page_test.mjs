// What a page does that a window does not: sound waits for the child's first touch or click,
// and the corner button puts the game full screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage } from './harness.mjs';

const audioState = (game) =>
  game.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

// A press on the floor in front of the counter, where nothing on the home answers.
const kNowhere = [700, 30];

const kFirstPresses = [
  { by: 'a click', touch: false, press: (game) => game.click(...kNowhere) },
  { by: 'a finger', touch: true, press: (game) => game.tap(...kNowhere) },
  { by: 'a key', touch: false, press: (game) => game.page.keyboard.press('Shift') },
];

test('sound starts with the first touch, click or key, as browsers allow', () =>
  withBrowser(async (browser, url) => {
    for (const { by, touch, press } of kFirstPresses) {
      const game = await GamePage.open(browser, url, { query: 'trace=1&seed=7', touch });
      await game.sceneShown('Scene_Home');
      // Headless Chromium lets sound start at once; a browser on a desktop or a tablet holds
      // it suspended, as here, until the page has had a touch, click or key.
      await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
      assert.equal(await audioState(game), 'suspended', `${by}: silent before`);
      await press(game);
      await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
      assert.deepEqual(game.problems, [], by);
      await game.page.close();
    }
  }));

test('the corner button goes full screen and back, the game filling the screen', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url);
    await game.page.click('#fullscreen');
    await game.page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    const size = await game.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return [r.width, r.height, window.innerWidth, window.innerHeight];
    });
    assert.deepEqual(size.slice(0, 2), size.slice(2), 'the canvas covers the screen');
    await game.page.click('#fullscreen');
    await game.page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    assert.deepEqual(game.problems, []);
  }));
