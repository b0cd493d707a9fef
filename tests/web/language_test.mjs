// The page speaks the browser's language: the game takes navigator.languages, in the browser's
// order, as the desktop takes LANGUAGE, with its own first known language winning, and English
// for a browser that asks for none it knows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withBrowser, GamePage } from './harness.mjs';

const kParentsButton = [1036, 580];

async function languageOf(acceptLanguage) {
  return withBrowser(async (browser, gameUrl) => {
    const game = await GamePage.open(browser, gameUrl);
    const languages = await game.page.evaluate(() => navigator.languages);
    // The page's own words, there before the game is.
    const words = await game.page.evaluate(() => ({
      lang: document.documentElement.lang,
      failed: document.querySelector('#failed p').textContent,
      retry: document.getElementById('retry').textContent,
      fullScreen: document.getElementById('fullscreen').getAttribute('aria-label'),
    }));
    const traced = await game.waitForEvent((e) => e.event === 'language');
    await game.sceneShown('Scene_Home');
    const gate = await game.clickUntil(...kParentsButton, (e) => e.event === 'gate' && e.op === 'open');
    assert.deepEqual(game.problems, []);
    return { languages, words, traced, gate };
  }, { acceptLanguage });
}

test('the browser\'s first language the game speaks is the one it speaks', async () => {
  const { languages, words, traced, gate } = await languageOf('ja,de-AT,fr');
  assert.deepEqual(languages, ['ja', 'de-AT', 'fr'], 'the browser says what it was told');
  assert.equal(traced.lang, 'de');
  assert.equal(traced.voice, 'none');
  assert.equal(gate.lang, 'de');
  assert.match(gate.question, /^Was ist \S+ plus \S+\?$/);
  assert.deepEqual(words, {
    lang: 'de',
    failed: 'Das Spiel konnte nicht geladen werden. Prüfen Sie die Verbindung und versuchen Sie es noch einmal.',
    retry: 'Noch einmal',
    fullScreen: 'Vollbild',
  });
});

test('a browser asking for Catalan hears the Catalan voice', async () => {
  const { traced, gate } = await languageOf('ca-ES,es');
  assert.equal(traced.lang, 'ca');
  assert.equal(traced.voice, 'ca');
  assert.match(gate.question, /^Quant fa \S+ més \S+\?$/);
});

test('English stays English, and a language the game lacks is English too', async () => {
  for (const accept of ['en-GB,en', 'ja,ko']) {
    const { words, traced, gate } = await languageOf(accept);
    assert.deepEqual(words, {
      lang: 'en',
      failed: 'The game could not be downloaded. Check the connection, then try again.',
      retry: 'Try again',
      fullScreen: 'Full screen',
    }, accept);
    assert.equal(traced.lang, 'en', accept);
    assert.equal(traced.voice, 'en', accept);
    assert.match(gate.question, /^What is \S+ plus \S+\?$/, accept);
  }
});
