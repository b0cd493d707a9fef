// The page as an app a family keeps: Chromium finds it installable, it plays with the network
// gone once it has been visited (progress included), and a new build put up on the server
// never disturbs a running game: it arrives whole in the background and runs from the next start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, readdir, rm, appendFile } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { withBrowser, GamePage, copyBuild, sleep } from './harness.mjs';

const kPlay = [548, 250];
const kCollect = [948, 100];

// Until the service worker has the whole build and answers for the page.
const offlineReady = (game) => game.page.waitForFunction(
  () => navigator.serviceWorker.controller !== null && navigator.serviceWorker.controller.state === 'activated',
  { timeout: 60000, polling: 100 });

test('Chromium finds the page installable, with its manifest and icons', () =>
  withBrowser(async (browser, url) => {
    const game = await GamePage.open(browser, url);
    await offlineReady(game);
    const cdp = await game.page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest parses cleanly');
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.display, 'fullscreen');
    assert.equal(parsed.orientation, 'landscape');
    // Every icon it names (and Apple's) is a PNG of the size it says.
    const icons = [...parsed.icons.map((i) => [i.src, i.sizes]), ['apple-touch-icon.png', '180x180']];
    for (const [src, sizes] of icons) {
      const size = await game.page.evaluate(async (s) => {
        const img = new Image();
        img.src = s;
        await img.decode();
        return `${img.naturalWidth}x${img.naturalHeight}`;
      }, src);
      assert.equal(size, sizes, src);
    }
    assert.deepEqual(game.problems, []);
  }));

const settingWrites = (game, key) =>
  game.trace.filter((e) => e.event === 'setting' && e.key === key).map((e) => e.value);

test('after one visit the game starts and plays offline, and keeps a bonus collected offline', () =>
  withBrowser(async (browser, url, server) => {
    const game = await GamePage.open(browser, url);
    await game.sceneShown('Scene_Home');
    await offlineReady(game);
    // The network gone for good: the browser offline and the server stopped.
    await game.page.setOfflineMode(true);
    await server.close();

    await game.reload();
    await game.sceneShown('Scene_Home');
    await game.clickUntil(...kPlay, (e) => e.event === 'scene' && e.name === 'Scene_DailyBonus');
    await game.clickUntil(...kCollect, (e) => e.event === 'setting' && e.key === 'coin');
    await game.sceneShown('Scene_Selection');
    assert.deepEqual(settingWrites(game, 'coin'), [100]);

    await sleep(500);
    await game.reload();
    await game.sceneShown('Scene_Home');
    await game.clickUntil(...kPlay, (e) => e.event === 'scene' && e.op === 'replace' && e.name !== 'Scene_Home');
    await game.sceneShown('Scene_Selection');
    assert.equal(game.trace.filter((e) => e.name === 'Scene_DailyBonus').length, 0, 'the bonus stays collected');
    const stored = await game.page.evaluate(() => JSON.parse(FS.readFile('/tiptoe/settings.json', { encoding: 'utf8' })));
    assert.equal(stored.coin, 100);
    assert.deepEqual(game.problems, []);
  }));

// Each file's digest as the page's own list writes them.
async function digests(dir) {
  const all = {};
  for (const name of await readdir(dir))
    all[name] = `sha256-${createHash('sha256').update(await readFile(path.join(dir, name))).digest('base64')}`;
  return all;
}

// What a start ran: its build id, and the digests of the game's files as they arrived.
const started = (game) => game.page.evaluate(() => window.tiptoeStarted);

test('a new build on the server: the open game plays on, the next start runs the new one whole', async () => {
  const work = await mkdtemp(path.join(tmpdir(), 'tiptoe-builds-'));
  try {
    // Build B: build A with its script changed (a comment more).
    const a = path.join(work, 'a'), b = path.join(work, 'b');
    const idA = await copyBuild(a);
    const idB = await copyBuild(b, (dir) => appendFile(path.join(dir, 'index.js'), '\n// the next build\n'));
    assert.notEqual(idA, idB);
    const builds = { [idA]: { dir: a, files: await digests(a) }, [idB]: { dir: b, files: await digests(b) } };

    // Every start must have run one build's files, all of them that build's.
    const starts = [];
    const record = async (game) => {
      const s = await started(game);
      starts.push(s);
      const own = builds[s.build];
      assert.ok(own, `a start ran build ${s.build}, which is neither`);
      for (const [name, digest] of Object.entries(s.files))
        assert.equal(digest, own.files[name], `build ${s.build} started with ${name} of another build`);
      return s.build;
    };

    await withBrowser(async (browser, url, server) => {
      const game = await GamePage.open(browser, url);
      await game.sceneShown('Scene_Home');
      await offlineReady(game);
      assert.equal(await record(game), idA);

      // B goes up; the browser looks for a new version (as it does at a start) and fetches it.
      await game.page.evaluate(() => { window.tiptoeStillHere = true; });
      server.setRoot(b);
      await game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      // B whole in its cache and answering, A's copy gone (Chromium may take a minute to let the
      // new worker take over from one that answered a page).
      await game.page.waitForFunction(async (id) => {
        const r = await navigator.serviceWorker.getRegistration();
        return r.active && r.active.state === 'activated' && !r.waiting && !r.installing &&
          (await caches.keys()).join() === `tiptoe ${new URL('./', location.href).href} ${id}`;
      }, { timeout: 150000, polling: 250 }, idB);

      // The running game is left alone: same page, same build, still playing.
      const frames = await game.frames();
      await game.clickUntil(...kPlay, (e) => e.event === 'scene' && e.name === 'Scene_DailyBonus');
      assert.ok((await game.frames()) > frames, 'the old game goes on drawing');
      assert.equal((await started(game)).build, idA);
      assert.equal(await game.page.evaluate(() => window.tiptoeStillHere), true, 'no reload came in between');

      // The next start runs B, whole.
      await game.reload();
      await game.sceneShown('Scene_Home');
      assert.equal(await record(game), idB);
      // And B keeps running from its own copy when the server is gone.
      await game.page.setOfflineMode(true);
      await server.close();
      await game.reload();
      await game.sceneShown('Scene_Home');
      assert.equal(await record(game), idB);
      const caches = await game.page.evaluate(() => caches.keys());
      assert.deepEqual(caches, [`tiptoe ${url} ${idB}`], 'only the new build\'s copy is kept');
      assert.deepEqual(game.problems, []);
    }, { dist: a });
    assert.ok(starts.length >= 3);
  } finally {
    await rm(work, { recursive: true, force: true });
  }
});
