// The grown-ups' corner in the page: behind the gate, its switches kept in IndexedDB, and a
// fresh start that keeps the old store beside the new one there too.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage, sleep } from './harness.mjs';

const kParentsButton = [1036, 580];
// The corner's two tabs: sound and play (open first), then time and more.
const kTimeAndMoreTab = [718, 495];
const kMusicSwitch = [920, 280];
const kBreak15 = [664, 350];
const kReset = [905, 140];

test('the corner opens behind the gate, keeps its switches and starts afresh in IndexedDB', () =>
  withBrowser(async (browser, gameUrl) => {
    const game = await GamePage.open(browser, gameUrl);
    await game.sceneShown('Scene_Home');
    const gate = await game.clickUntil(...kParentsButton, (e) => e.event === 'gate' && e.op === 'open');
    await game.answerGate(gate);
    await game.waitForEvent((e) => e.event === 'parents' && e.op === 'open');
    await sleep(1000); // the answered gate takes the touches of its last moment

    await game.click(...kMusicSwitch);
    await game.waitForEvent((e) => e.event === 'setting' && e.key === 'parent_music' && e.value === 0);
    await game.click(...kTimeAndMoreTab);
    await sleep(300);
    await game.click(...kBreak15);
    await game.waitForEvent((e) => e.event === 'setting' && e.key === 'parent_break' && e.value === 15);

    // Kept through a reload (once IndexedDB has had a moment to take the last write).
    await sleep(500);
    await game.reload();
    await game.sceneShown('Scene_Home');
    const stored = await game.page.evaluate(() => FS.readFile('/tiptoe/settings.json', { encoding: 'utf8' }));
    assert.equal(JSON.parse(stored).parent_music, 0);
    assert.equal(JSON.parse(stored).parent_break, 15);

    // The fresh start: a click, then the button held for more than two seconds.
    const again = await game.clickUntil(...kParentsButton, (e) => e.event === 'gate' && e.op === 'open');
    await game.answerGate(again);
    await game.waitForEvent((e) => e.event === 'parents' && e.op === 'open');
    await sleep(1000);
    await game.click(...kTimeAndMoreTab);
    await sleep(300);
    await game.click(...kReset);
    await sleep(300);
    const p = await game.toPage(...kReset);
    await game.page.mouse.move(p.x, p.y);
    await game.page.mouse.down();
    await game.waitForEvent((e) => e.event === 'parents' && e.op === 'reset');
    await game.page.mouse.up();
    await game.waitForEvent((e) => e.event === 'scene' && e.name === 'Scene_Splash' && e.t > 5);

    // What IndexedDB gives the next start: the old store kept aside, and in use a store that
    // holds only the grown-up's own switches.
    await sleep(500);
    await game.reload();
    await game.sceneShown('Scene_Home');
    const files = await game.page.evaluate(() => ({
      now: FS.readFile('/tiptoe/settings.json', { encoding: 'utf8' }),
      before: FS.readFile('/tiptoe/settings.json.before-reset', { encoding: 'utf8' }),
    }));
    assert.deepEqual(JSON.parse(files.now), { parent_music: 0, parent_break: 15 });
    assert.equal(JSON.parse(files.before).parent_music, 0);
    assert.equal(JSON.parse(files.before).parent_break, 15);
    assert.deepEqual(game.problems, []);
  }));
