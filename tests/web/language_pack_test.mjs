// Each language's pictures with words (and its catalog and voice lines) are a pack of their own:
// a family downloads only its language's, keeps it offline beside the build, and a grown-up's
// choice of another language fetches that one when it is made.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { withBrowser, GamePage, copyBuild } from './harness.mjs';

const kPlay = [548, 250];
// The daily bonus's title is a picture with words, drawn again for each language.
const kTitle = 'sdb_name.png';

// Until the service worker answers for the page with this build's files, and the language
// packs it keeps are these.
async function keptOffline(game, packs) {
  await game.page.waitForFunction(
    () => navigator.serviceWorker.controller !== null && navigator.serviceWorker.controller.state === 'activated',
    { timeout: 60000, polling: 100 });
  await game.page.waitForFunction(async (want) => {
    const names = [];
    for (const key of await caches.keys())
      for (const r of await (await caches.open(key)).keys()) names.push(new URL(r.url).pathname.split('/').pop());
    return JSON.stringify(names.filter((n) => n.startsWith('lang-')).sort()) === JSON.stringify(want);
  }, { timeout: 60000, polling: 200 }, packs);
}

// Which copy of the title the game reads, from the home scene on to the daily bonus: the files
// it opens under the asset folder's language folders, and whether it opened the English one.
async function titleRead(game) {
  await game.sceneShown('Scene_Home');
  await game.page.evaluate(() => {
    window.opened = [];
    const open = FS.open;
    FS.open = (file, ...rest) => {
      window.opened.push(String(file));
      return open.call(FS, file, ...rest);
    };
  });
  await game.clickUntil(...kPlay, (e) => e.event === 'scene' && e.name === 'Scene_DailyBonus');
  await game.page.waitForFunction((title) => window.opened.some((f) => f.endsWith(`/${title}`)),
    { timeout: 30000, polling: 100 }, kTitle);
  const opened = await game.page.evaluate(() => window.opened);
  return [...new Set(opened.filter((f) => f.endsWith(`/${kTitle}`)))];
}

const packsAsked = (urls) => urls.map((u) => new URL(u).pathname.split('/').pop())
  .filter((n) => n.startsWith('lang-'));

// Every address the page asks for from now on, answered by the service worker or the server.
function watchRequests(page) {
  const urls = [];
  page.on('request', (r) => urls.push(r.url()));
  return urls;
}

test('a German browser downloads the German pack alone, and shows German pictures offline after a reload', () =>
  withBrowser(async (browser, url, server) => {
    let asked;
    const game = await GamePage.open(browser, url, { beforeLoad: (page) => { asked = watchRequests(page); } });
    assert.deepEqual(await titleRead(game), [`/assets/lang/de/${kTitle}`]);
    await keptOffline(game, ['lang-de.data']);
    assert.deepEqual(packsAsked(asked), ['lang-de.data'], 'no other language is downloaded');

    await game.page.setOfflineMode(true);
    await server.close();
    await game.reload();
    assert.deepEqual(await titleRead(game), [`/assets/lang/de/${kTitle}`]);
    assert.equal(game.trace.find((e) => e.event === 'language').lang, 'de');
    assert.deepEqual(game.trace.filter((e) => e.event === 'missing'), []);
    assert.deepEqual(game.problems, []);
  }, { acceptLanguage: 'de-DE,de' }));

test('an English browser downloads no language pack; a grown-up\'s German is fetched when chosen, and kept', () =>
  withBrowser(async (browser, url, server) => {
    let asked;
    const game = await GamePage.open(browser, url, { beforeLoad: (page) => { asked = watchRequests(page); } });
    assert.deepEqual(await titleRead(game), [`/assets/${kTitle}`]);
    await keptOffline(game, []);
    assert.deepEqual(packsAsked(asked), []);
    assert.deepEqual(await game.page.evaluate(() => FS.readdir('/assets').includes('lang')), false);

    // The grown-up's choice of German (the second of the game's languages), as the corner
    // stores it, read at the next start: the pack is fetched then, and the pictures come
    // from it once it is there.
    await game.page.evaluate(async () => {
      const file = '/tiptoe/settings.json';
      const settings = FS.analyzePath(file).exists ? JSON.parse(FS.readFile(file, { encoding: 'utf8' })) : {};
      settings.parent_language = 2;
      FS.writeFile(file, JSON.stringify(settings));
      await new Promise((done) => FS.syncfs(false, done));
    });
    await game.reload();
    await game.page.waitForFunction(() => FS.analyzePath('/assets/lang/de/words.po').exists, { timeout: 30000 });
    assert.deepEqual(await titleRead(game), [`/assets/lang/de/${kTitle}`]);
    assert.deepEqual(packsAsked(asked), ['lang-de.data']);
    await keptOffline(game, ['lang-de.data']);

    // From then on German from the first picture, offline too.
    await game.page.setOfflineMode(true);
    await server.close();
    await game.reload();
    assert.deepEqual(await titleRead(game), [`/assets/lang/de/${kTitle}`]);
    assert.deepEqual(game.trace.filter((e) => e.event === 'missing'), []);
    assert.deepEqual(game.problems, []);
  }, { acceptLanguage: 'en-GB,en' }));

test('a newer build keeps the family\'s language offline: its own pack of it, not the old one', async () => {
  const work = await mkdtemp(path.join(tmpdir(), 'tiptoe-builds-'));
  try {
    const a = path.join(work, 'a'), b = path.join(work, 'b');
    const idA = await copyBuild(a);
    // Build B: A with its German pack changed (a byte more at its end, after the last file).
    const idB = await copyBuild(b, (dir) => appendFile(path.join(dir, 'lang-de.data'), '\n'));
    await withBrowser(async (browser, url, server) => {
      const game = await GamePage.open(browser, url);
      await titleRead(game);
      await keptOffline(game, ['lang-de.data']);
      server.setRoot(b);
      await game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await game.page.waitForFunction(async (id) => {
        const r = await navigator.serviceWorker.getRegistration();
        const keys = await caches.keys();
        return r.active && r.active.state === 'activated' && !r.waiting && !r.installing &&
          keys.length === 1 && keys[0].endsWith(` ${id}`);
      }, { timeout: 150000, polling: 250 }, idB);
      await keptOffline(game, ['lang-de.data']);

      await game.page.setOfflineMode(true);
      await server.close();
      await game.reload();
      assert.deepEqual(await titleRead(game), [`/assets/lang/de/${kTitle}`]);
      const started = await game.page.evaluate(() => window.tiptoeStarted);
      assert.equal(started.build, idB);
      const own = JSON.parse(await game.page.evaluate(() => document.getElementById('tiptoe-build').textContent));
      assert.equal(started.files['lang-de.data'], own.languages['lang-de.data'].integrity, 'B\'s own German pack');
      assert.notEqual(idA, idB);
      assert.deepEqual(game.problems, []);
    }, { dist: a, acceptLanguage: 'de' });
  } finally {
    await rm(work, { recursive: true, force: true });
  }
});
