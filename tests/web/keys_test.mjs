// Keys and a gamepad in the page: Space does the step the hint hand shows, Tab brings the focus
// ring up (drawn on the canvas) and leaves the browser's focus in the game, Enter presses; a
// gamepad, read by SDL through the browser's Gamepad API, moves the ring with its d-pad and
// presses with A.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage, sleep } from './harness.mjs';

const kCleanTheShop = [893, 200];
const scene = (name) => (e) => e.event === 'scene' && e.name === name;
const focusCount = (game) => game.trace.filter((e) => e.event === 'focus').length;

// The ring's yellow somewhere on the row through the middle of the cleaning button.
async function ringShows(game) {
  const points = [];
  for (let x = 700; x <= 1090; x += 2) points.push(await game.toPage(x, kCleanTheShop[1]));
  const colours = await game.colours(points);
  return colours.some(([r, g, b]) => r > 230 && g > 190 && g < 235 && b < 40);
}

test('Space plays the next step, Tab shows the ring and stays in the game, Enter presses', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url);
    await game.sceneShown('Scene_Home');
    // Space until the play button has grown in and takes it; then the bonus's collect.
    await game.pressUntil(() => game.page.keyboard.press('Space'), scene('Scene_DailyBonus'), 700, 30000);
    await game.pressUntil(() => game.page.keyboard.press('Enter'), scene('Scene_Selection'), 700, 30000);
    await sleep(1500); // the selection's fade
    assert.equal(await ringShows(game), false, 'no ring before a key that brings it');
    await game.page.keyboard.press('Tab');
    const first = await game.waitForEvent((e) => e.event === 'focus');
    assert.deepEqual([first.x, first.y], kCleanTheShop);
    await sleep(300);
    assert.ok(await ringShows(game), 'the ring is drawn round the cleaning');
    // A second Tab still reaches the game: the browser kept its focus on the page.
    const before = focusCount(game);
    await game.page.keyboard.press('Tab');
    await game.waitForEvent(() => focusCount(game) > before);
    await game.page.keyboard.press('Enter');
    await game.waitForEvent(scene('Scene_Loading'));
    assert.deepEqual(game.problems, []);
  }));

// A standard-mapping pad the page's script stands in for: 0 is A, 5 the right shoulder, 12 to 15
// the d-pad.
function standInGamepad(page) {
  return page.evaluateOnNewDocument(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: 'Stand-in pad', index: 0, connected: true, mapping: 'standard', buttons,
      axes: [0, 0, 0, 0], timestamp: 1 };
    navigator.getGamepads = () => [pad, null, null, null];
    window.tiptoePad = {
      connect() {
        const e = new Event('gamepadconnected');
        e.gamepad = pad;
        window.dispatchEvent(e);
      },
      set(button, down) {
        buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
        pad.timestamp += 1;
      },
    };
  });
}

test('a gamepad brings the ring up with its d-pad, moves it and presses with A', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url, { beforeLoad: standInGamepad });
    await game.sceneShown('Scene_Home');
    await game.page.evaluate(() => window.tiptoePad.connect());
    await sleep(500);
    const press = async (button) => {
      await game.page.evaluate((b) => window.tiptoePad.set(b, true), button);
      await sleep(200);
      await game.page.evaluate((b) => window.tiptoePad.set(b, false), button);
      await sleep(200);
    };
    // The d-pad's right brings the ring up on the home scene's first choice.
    await game.pressUntil(() => press(15), (e) => e.event === 'focus', 500, 20000);
    // The right shoulder goes round the choices; A presses play once the ring is on it.
    for (let tries = 0; !game.trace.some(scene('Scene_DailyBonus')); tries++) {
      assert.ok(tries < 30, 'A never pressed play');
      const last = game.trace.filter((e) => e.event === 'focus').at(-1);
      await press(last.x === 548 && last.y === 250 ? 0 : 5);
      await sleep(300);
    }
    assert.deepEqual(game.problems, []);
  }));
