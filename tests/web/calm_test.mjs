// At rest the page draws as little as the window does: once only endless loops have run for a
// second it shows every other frame, and it is back to every frame at the next touch.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage, sleep } from './harness.mjs';

// The frames the game drew and the browser's animation frames over a time, a second each.
async function rates(game, ms) {
  const browserFrames = () => game.page.evaluate(() => {
    if (window.calmFrames === undefined) {
      window.calmFrames = 0;
      const count = () => { window.calmFrames++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    }
    return window.calmFrames;
  });
  const browser0 = await browserFrames(), drawn0 = await game.frames(), t0 = Date.now();
  await sleep(ms);
  const s = (Date.now() - t0) / 1000;
  return { drawn: ((await game.frames()) - drawn0) / s, browser: ((await browserFrames()) - browser0) / s };
}

test('the idle home draws every other frame, a press brings every frame back', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url);
    await game.waitForEvent((e) => e.event === 'sound' && e.file === 'm_name.mp3');
    await sleep(2500);
    const idle = await rates(game, 3000);
    // 30 a second of game time; fewer if the browser's own frames come slower than that.
    assert.ok(idle.drawn <= 33, `the idle home drew ${idle.drawn.toFixed(1)} frames a second`);
    assert.ok(idle.drawn >= Math.min(20, idle.browser / 3), `the idle home still moves: ${JSON.stringify(idle)}`);

    // A press on nothing (the sky): every frame is drawn for the second after it.
    const p = await game.toPage(100, 600);
    await game.page.mouse.move(p.x, p.y);
    await game.page.mouse.down();
    const held = await rates(game, 600);
    await game.page.mouse.up();
    // Every frame that brings a tick again: the game ticks 60 times a second, so a browser that
    // gives more frames than that shows some twice (those are not drawn again), and a loaded
    // machine that runs two ticks in one frame draws it once. Either way, far above the calm rate.
    assert.ok(held.drawn >= 1.5 * idle.drawn && held.drawn >= 0.75 * Math.min(60, held.browser),
      `while pressed it drew ${held.drawn.toFixed(1)} of ${held.browser.toFixed(1)} frames a second (${idle.drawn.toFixed(1)} at rest)`);
    assert.deepEqual(game.problems, []);
  }));
