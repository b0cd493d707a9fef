// What the child hears on the page: sound waits for the child's first touch, and that touch
// plays only what is asked from then on, never every sound the game asked for while it had to
// be silent; a game held (the tablet upright) stays silent whatever is touched.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage, sleep } from './harness.mjs';

// Listens to what the game's audio puts out: every buffer SDL fills, its loudest sample and its
// clipped ones, stamped with the page's clock.
function listen(page) {
  return page.evaluateOnNewDocument(() => {
    window.tiptoeHeard = [];
    const make = AudioContext.prototype.createScriptProcessor;
    AudioContext.prototype.createScriptProcessor = function (...args) {
      const node = make.apply(this, args);
      let handler = null;
      node.addEventListener('audioprocess', (e) => {
        if (!handler) return;
        handler(e);
        let peak = 0, clipped = 0;
        for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
          for (const v of e.outputBuffer.getChannelData(c)) {
            const a = Math.abs(v);
            if (a > peak) peak = a;
            if (a >= 0.999) clipped++;
          }
        window.tiptoeHeard.push({ at: performance.now(), peak, clipped });
      });
      // SDL's own handler, run first by the listener above.
      Object.defineProperty(node, 'onaudioprocess', { get: () => handler, set: (h) => { handler = h; } });
      return node;
    };
  });
}

const kNowhere = [700, 30]; // the floor in front of the counter: nothing on the home answers
const kPlay = [548, 250];
const audioState = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';

// The loudest the page sounded from this moment (page clock) on, and its clipped samples.
async function heardSince(game, since) {
  const heard = (await game.peek('window.tiptoeHeard')).filter((h) => h.at >= since);
  return { buffers: heard.length, peak: Math.max(0, ...heard.map((h) => h.peak)),
    clipped: heard.reduce((n, h) => n + h.clipped, 0) };
}

async function untilRunning(game, what) {
  for (let tries = 0; (await game.peek(audioState)) !== 'running'; tries++) {
    assert.ok(tries < 50, `${what}: the sound never started`);
    await sleep(100);
  }
}

// Under the browsers' real rule (sound only after a gesture), read with peek, never evaluate.
// The home asks for three pops, its title voice twice and the hint within its first 12 s, all
// before the first touch here.
test('the first touch plays what it asks for, and nothing the game asked for while silent', () =>
  withBrowser(async (browser, url) => {
    for (const { first, at, loud } of [
      { first: 'a touch where nothing answers', at: kNowhere, loud: false },
      { first: 'a touch on the play button', at: kPlay, loud: true },
    ]) {
      const game = await GamePage.open(browser, url, { query: 'trace=1&seed=7', touch: true, untouched: true, beforeLoad: listen });
      await game.waitForEvent((e) => e.event === 'sound' && e.file === 'm_hint.mp3', 40000);
      assert.equal(await game.peek(audioState), 'suspended', `${first}: silent before`);
      const asked = game.trace.filter((e) => e.event === 'sound').length;
      assert.ok(asked >= 6, `${first}: the home asked for its sounds`);

      const since = await game.peek('performance.now()');
      await game.tap(...at);
      await untilRunning(game, first);
      await sleep(1200);
      const heard = await heardSince(game, since);
      const askedSince = game.trace.filter((e) => e.event === 'sound').length - asked;
      assert.ok(heard.buffers > 10, `${first}: the audio runs (${heard.buffers} buffers)`);
      assert.equal(heard.clipped, 0, `${first}: nothing clipped`);
      if (loud) {
        assert.ok(askedSince > 0, `${first}: the press asks for its sound`);
        assert.ok(heard.peak > 0.05, `${first}: its own sound is heard (peak ${heard.peak})`);
      } else {
        assert.equal(askedSince, 0, `${first}: nothing asked for since`);
        assert.ok(heard.peak < 0.01, `${first}: silence (peak ${heard.peak})`);
      }
      assert.deepEqual(game.problems, [], first);
      await game.page.close();
    }
  }, { realAutoplay: true }));

test('a touch on the picture asking to turn the tablet leaves the held game silent', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url, { query: 'trace=1&seed=7', viewport: { width: 768, height: 1024 },
      touch: true, started: false, beforeLoad: listen });
    await game.page.waitForFunction(() => window.Module && Module.SDL2 && Module.SDL2.audioContext &&
      getComputedStyle(document.getElementById('turn')).display !== 'none', { timeout: 30000, polling: 100 });
    await sleep(500);
    assert.equal(await game.peek(audioState), 'suspended', 'silent while upright');
    const since = await game.peek('performance.now()');
    for (let i = 0; i < 3; i++) {
      await game.page.touchscreen.tap(384, 512);
      await sleep(300);
    }
    await sleep(1000);
    assert.equal(await game.peek(audioState), 'suspended', 'still silent');
    assert.equal((await heardSince(game, since)).buffers, 0, 'nothing played');
    assert.equal(await game.peek('window.tiptoeFrames || 0'), 0, 'the game waits');

    // Turned, the game goes on with its sound.
    await game.page.setViewport({ width: 1024, height: 768, hasTouch: true, isMobile: true });
    await game.waitForFrames(10);
    await untilRunning(game, 'turned');
    assert.deepEqual(game.problems, []);
  }));
