// The page around the game: it downloads the game's files (with a progress bar, a plain
// message and a retry when they do not arrive whole), keeps the settings in IndexedDB, holds the
// game while the page is hidden, the tablet is upright or the session is over, starts the sound
// at the child's first touch, turns the browser's back into the game's back key, and runs the
// game from the service worker's copy of this build once it has one.
(() => {
  'use strict';

  // This build's files: name -> { size, integrity } (written in when the page is built).
  const tiptoeBuild = JSON.parse(document.getElementById('tiptoe-build').textContent);

  // Page options: ?seed=N repeats a run exactly, ?mute=1 plays no sound, ?trace=1 writes every
  // event to the console.
  const query = new URLSearchParams(location.search);
  const settingsDir = '/tiptoe';
  const args = ['--settings', settingsDir];
  if (/^\d+$/.test(query.get('seed') || '')) args.push('--seed', query.get('seed'));
  if (query.get('mute') === '1') args.push('--mute');
  // For tests: ?script=FILE plays the timed input in FILE, a file beside the page on its own
  // server; ?unpaced=N advances N game frames for each frame drawn; ?screenshot=SECONDS
  // (repeatable) keeps the frame of that game time as /screenshots/SECONDS.png in the page's
  // files; ?stall=SECONDS gives up a download that brings nothing for that long (15 otherwise).
  const script = /^[\w.-]+$/.test(query.get('script') || '') ? query.get('script') : null;
  if (script) args.push('--script', '/' + script);
  if (/^\d+$/.test(query.get('unpaced') || '')) args.push('--unpaced', query.get('unpaced'));
  for (const at of query.getAll('screenshot'))
    if (/^\d+(\.\d+)?$/.test(at)) args.push('--screenshot', at, `/screenshots/${at}.png`);

  const $ = (id) => document.getElementById(id);

  // The page's words in the browser's language, the first of navigator.languages that the
  // game speaks, as the game chooses its own; English, as written, for any other.
  (function speakTheBrowsersLanguage() {
    const all = JSON.parse($('tiptoe-words').textContent || '{}');
    const asked = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    const code = asked.map((tag) => String(tag || '').split(/[-_]/)[0].toLowerCase())
      .find((c) => c === 'en' || Object.hasOwn(all, c));
    const words = code && code !== 'en' ? all[code] : null;
    if (!words) return;
    document.documentElement.lang = code;
    const say = (english) => (Object.hasOwn(words, english) ? words[english] : null);
    for (const el of document.body.querySelectorAll('*')) {
      for (const attr of ['aria-label', 'title']) {
        const said = el.hasAttribute(attr) && say(el.getAttribute(attr));
        if (said) el.setAttribute(attr, said);
      }
      const said = el.children.length === 0 && say(el.textContent.trim());
      if (said) el.textContent = said;
    }
  })();

  // Settings live in IndexedDB, written after every change. One save at a time; a change made
  // while one runs is saved after it, so the last change always reaches the database. A save
  // that has not finished in a few seconds has failed: a database short of room aborts the write,
  // and emscripten's IDBFS, listening only for errors and completion, never calls back. The
  // child's progress matters more than the offline copy of the game, so that copy goes first to
  // make room; if the settings still cannot be written, a quiet word says so to the grown-ups and
  // the save is tried again now and then.
  const kSaveTimeoutMs = 3000, kSaveRetryMs = 10000;
  const store = { owned: false, saving: null, again: false, retry: 0 };

  // Only the settings folder, not FS.syncfs: a write given up on would count as in flight for
  // ever there, and warn at every save after it.
  function writeSettings() {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`not written after ${kSaveTimeoutMs / 1000} s`)), kSaveTimeoutMs);
      IDBFS.syncfs(FS.lookupPath(settingsDir).node.mount, false, (err) => {
        clearTimeout(timer);
        if (err) reject(err);
        else resolve();
      });
    });
  }

  function saveSettings() {
    if (typeof FS === 'undefined' || !Module.calledRun || !store.owned) return;
    if (store.saving) { store.again = true; return; }
    clearTimeout(store.retry);
    store.again = false;
    store.saving = (async () => {
      for (let room = true; ; room = false) {
        try {
          await writeSettings();
          showNotKept(false);
          return;
        } catch (err) {
          console.warn(`tiptoe: settings not saved to IndexedDB: ${err && err.message ? err.message : err}`);
        }
        if (!room || !(await dropOfflineCopy())) break;
      }
      showNotKept(true);
      store.retry = setTimeout(saveSettings, kSaveRetryMs);
    })().finally(() => {
      store.saving = null;
      if (store.again) saveSettings();
    });
  }

  // Until no save is running.
  async function saved() {
    while (store.saving) await store.saving;
  }

  function showNotKept(on) {
    $('not-kept').classList.toggle('shown', on);
  }

  // Empties and removes the service worker's copies of the game; true if that freed anything.
  // Each file goes first: a cache the worker still has open keeps its room until it lets go.
  async function dropOfflineCopy() {
    if (!('caches' in window)) return false;
    let freed = false;
    try {
      for (const name of await caches.keys()) {
        if (!name.startsWith('tiptoe')) continue; // this folder's copy, and any other's of the site
        const cache = await caches.open(name);
        for (const request of await cache.keys()) freed = (await cache.delete(request)) || freed;
        await caches.delete(name);
      }
    } catch (err) {
      console.warn(`tiptoe: the offline copy could not be dropped: ${err.message}`);
    }
    if (freed) console.warn('tiptoe: the offline copy of the game is dropped to make room for the settings');
    return freed;
  }

  // One tab at a time plays: two games on one store would each save over the other's progress.
  // The tab holding the lock owns the settings. Another tab waits under a picture saying the
  // game is open elsewhere, and starts (reading the settings afresh) once the first is closed,
  // or has been out of sight for kHandOverMs while another tab waits. A tab that handed the
  // store over starts anew when it gets it back. Without Web Locks (a page on an insecure
  // address) every tab plays, as before.
  const kStoreLock = 'tiptoe-store', kHandOverMs = 5000, kWaitingEveryMs = 2000;
  const tabs = 'BroadcastChannel' in window ? new BroadcastChannel('tiptoe-tabs') : null;
  let releaseStore = null, hiddenSince = document.hidden ? performance.now() : null;

  function ownStore() {
    if (!navigator.locks) { store.owned = true; return Promise.resolve(); }
    return new Promise((owned) => {
      const hold = () => {
        store.owned = true;
        state.elsewhere = false;
        update();
        owned();
        return new Promise((release) => { releaseStore = release; });
      };
      navigator.locks.request(kStoreLock, { ifAvailable: true }, (lock) => {
        if (lock) return hold();
        state.elsewhere = true;
        update();
        const waiting = setInterval(() => tabs && tabs.postMessage('waiting'), kWaitingEveryMs);
        if (tabs) tabs.postMessage('waiting');
        navigator.locks.request(kStoreLock, () => { clearInterval(waiting); return hold(); });
        return undefined;
      });
    });
  }

  // Asked by every message of a waiting tab. The page's own look at document.hidden counts too:
  // a browser does not always say when a page goes out of sight.
  async function handOverIfWanted() {
    if (!document.hidden) hiddenSince = null;
    else if (hiddenSince === null) hiddenSince = performance.now();
    if (!releaseStore || hiddenSince === null || performance.now() - hiddenSince < kHandOverMs) return;
    const { pending } = await navigator.locks.query();
    if (!pending.some((l) => l.name === kStoreLock) || !releaseStore || !document.hidden) return;
    await giveUpStore();
    state.elsewhere = true;
    update();
    navigator.locks.request(kStoreLock, () => {
      location.reload();
      return new Promise(() => {});
    });
  }

  // The last save done, the store goes to whoever waits; this tab writes nothing more.
  async function giveUpStore() {
    if (!releaseStore) return;
    saveSettings();
    await saved();
    store.owned = false;
    clearTimeout(store.retry);
    const release = releaseStore;
    releaseStore = null;
    release();
  }

  if (tabs) tabs.onmessage = (e) => { if (e.data === 'waiting') handOverIfWanted(); };

  // What holds the game where it is: the page hidden (tab switched, screen locked), a tablet
  // turned upright, the session over. While held the game's clock stands still and the sound is
  // off; the game reads Module.tiptoeHeld at every frame.
  const upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
  const hold = { hidden: document.hidden, upright: upright.matches, ended: false };
  const state = { loading: true, failed: false, elsewhere: false, endedAt: 0 };

  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  const held = () => hold.hidden || hold.upright || hold.ended || state.elsewhere;

  // Once the game's audio is open every resume of it comes through here: SDL resumes it at the
  // page's first touch or key wherever that lands (the picture asking to turn the tablet too),
  // and a held game stays silent. An effect the game asks for while the audio waits for a
  // gesture is dropped (the game asks soundWouldWait), or the first touch would play every pop
  // and voice line of the minute before at once. A resume just asked for counts as running for
  // a moment: the touch that lets the sound start often asks for one itself.
  const kResumingMs = 1000;
  let resumeAskedAt = -Infinity;
  function audioOpened() {
    const ctx = audioContext();
    const resume = ctx.resume.bind(ctx);
    ctx.resume = () => {
      if (held()) return Promise.resolve();
      resumeAskedAt = performance.now();
      return resume();
    };
    update();
  }
  function soundWouldWait() {
    const ctx = audioContext();
    if (!ctx || ctx.state === 'running') return false;
    const mayStart = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    return !mayStart || performance.now() - resumeAskedAt > kResumingMs;
  }

  function update() {
    Module.tiptoeHeld = held();
    const ctx = audioContext();
    if (ctx) {
      if (held() && ctx.state === 'running') ctx.suspend();
      // Shown again: the sound goes on (a browser that wants a new touch first gets it below).
      else if (!held() && ctx.state === 'suspended') ctx.resume().catch(() => {});
    }
    // One cover at a time, the most important on top.
    const cover = hold.ended ? 'again' : state.failed ? 'failed' : state.elsewhere ? 'elsewhere'
      : hold.upright ? 'turn' : state.loading ? 'loading' : null;
    for (const id of ['loading', 'failed', 'elsewhere', 'turn', 'again']) $(id).classList.toggle('shown', id === cover);
  }

  document.addEventListener('visibilitychange', () => {
    hold.hidden = document.hidden;
    hiddenSince = document.hidden ? performance.now() : null;
    if (document.hidden) saveSettings();
    else checkForUpdate();
    update();
  });
  upright.addEventListener('change', () => { hold.upright = upright.matches; update(); });
  window.addEventListener('pagehide', saveSettings);
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // Browsers start sound only in answer to a gesture, and count a touch as one only when the
  // finger lifts: every lift, click and key tries again until the sound runs.
  function onGesture() {
    ownHistoryEntry();
    const ctx = audioContext();
    if (ctx && ctx.state !== 'running' && !held()) ctx.resume().catch(() => {});
  }
  for (const type of ['pointerup', 'touchend', 'click', 'keydown'])
    document.addEventListener(type, onGesture, true);

  // The page keeps two history entries of its own above the one it was opened on, so the
  // browser's back (and an installed app's system back) lands on one of them: the page steps up
  // to the top again, and the game hears one back key for each entry it came down. Two, as a
  // second back can come before the step up has been taken: with one, it would leave the page.
  // They are made at the first gesture, as browsers skip entries a page adds without one.
  const kOwnEntries = 2;
  const entryDepth = () => (history.state && Number.isInteger(history.state.tiptoe) ? history.state.tiptoe : 0);
  let depth = entryDepth();
  function ownHistoryEntry() {
    if (hold.ended) return;
    for (let d = entryDepth() + 1; d <= kOwnEntries; d++) history.pushState({ tiptoe: d }, '');
    depth = entryDepth();
  }
  window.addEventListener('popstate', () => {
    const now = entryDepth();
    const backs = depth - now;
    depth = now;
    if (backs <= 0) return; // the page's own step up
    // The session is over: back leaves the page as it would any other.
    if (hold.ended) { history.go(-(now + 1)); return; }
    history.go(kOwnEntries - now);
    if (!held() && Module.calledRun && Module._tiptoe_back) for (let i = 0; i < backs; i++) Module._tiptoe_back();
  });

  // The session ended (the exit dialog's yes): a screen that starts the game anew at a tap, once
  // it has been up long enough that the tap that ended the game is not taken for it.
  $('again').addEventListener('pointerup', () => {
    if (performance.now() - state.endedAt > 500) location.reload();
  });

  const Module = {
    arguments: args,
    canvas: $('canvas'),
    tiptoeOptions: { trace: query.get('trace') === '1' },
    tiptoeSaveSettings: saveSettings,
    tiptoeHeld: held(),
    tiptoeAudioOpened: audioOpened,
    tiptoeSoundWaits: soundWouldWait,
    tiptoeEnded: (status) => {
      window.tiptoeEndStatus = status;
      hold.ended = true;
      state.endedAt = performance.now();
      update();
      // Another tab may play now; a tap here starts this one anew, waiting its turn.
      giveUpStore();
    },
    tiptoeLanguage: (code) => languageWanted(code),
    // The settings are read from IndexedDB before the game starts, once this tab owns them.
    preRun: [() => {
      if (langPacks.first) { writeLanguagePack(langPacks.first); langPacks.first = null; }
      // The browser's languages, in its order, as the desktop's LANGUAGE list: the game picks
      // its language from both the same way.
      const languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
      ENV.LANGUAGE = languages.filter(Boolean).join(':');
      FS.mkdir(settingsDir);
      FS.mount(IDBFS, {}, settingsDir);
      addRunDependency('tiptoe-settings');
      ownStore().then(() => FS.syncfs(true, (err) => {
        if (err) console.warn('tiptoe: settings not read from IndexedDB', err);
        removeRunDependency('tiptoe-settings');
      }));
      FS.mkdir('/screenshots');
      if (script) {
        addRunDependency('tiptoe-script');
        fetch(script).then((r) => (r.ok ? r.text() : Promise.reject(new Error(r.statusText))))
          .then((text) => FS.writeFile('/' + script, text))
          .catch((err) => console.warn('tiptoe: script not loaded', err))
          .finally(() => removeRunDependency('tiptoe-script'));
      }
    }],
    onRuntimeInitialized: () => {
      state.loading = false;
      update();
      keepOffline();
    },
    onAbort: (what) => failed(`the game stopped while starting: ${what}`),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  // The game's script finds its settings here; nothing else of the page is global, so no name of
  // the page's meets one of the game's.
  window.Module = Module;

  // Downloading. Each file must arrive whole and be this build's own: its size and digest are
  // those written into the page, so a cut-off download or a file of another build is refused.
  let scriptStarted = false;

  function failed(why) {
    console.warn(`tiptoe: ${why}`);
    state.failed = true;
    update();
  }

  function base64(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }

  // A download that brings nothing for this long (a server that never answers, a connection
  // that stalls half way) has failed: the child gets the message and Try again, not "Loading…"
  // for ever.
  const kStallMs = 1000 * (/^\d+(\.\d+)?$/.test(query.get('stall') || '') ? Number(query.get('stall')) : 15);

  async function download(name, onBytes, fresh, signal) {
    const want = tiptoeBuild.files[name] || (tiptoeBuild.languages || {})[name] || {};
    const parts = [];
    let got = 0;
    const stalled = new AbortController();
    let watch = 0;
    const watchdog = () => {
      clearTimeout(watch);
      watch = setTimeout(() => stalled.abort(new Error(`no data for ${kStallMs / 1000} s`)), kStallMs);
    };
    const abort = () => stalled.abort(signal.reason);
    signal.addEventListener('abort', abort);
    try {
      watchdog();
      const response = await fetch(name, { cache: fresh ? 'reload' : 'default', signal: stalled.signal });
      if (!response.ok) throw new Error(`the server answered ${response.status}`);
      const reader = response.body.getReader();
      for (;;) {
        watchdog();
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        got += value.length;
        onBytes(value.length);
      }
    } catch (e) {
      const why = stalled.signal.aborted && stalled.signal.reason instanceof Error ? stalled.signal.reason : e;
      throw new Error(`${name}: ${why.message} (${got} bytes arrived)`);
    } finally {
      clearTimeout(watch);
      signal.removeEventListener('abort', abort);
    }
    if (want.size !== undefined && got !== want.size)
      throw new Error(`${name}: ${got} bytes arrived of ${want.size}`);
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const p of parts) { bytes.set(p, at); at += p.length; }
    // Digests need a secure context (https or this machine); elsewhere the size has to do.
    if (want.integrity && crypto.subtle) {
      const digest = `sha256-${base64(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)))}`;
      if (digest !== want.integrity) throw new Error(`${name}: not the file of this build`);
    }
    return bytes;
  }

  // What this start runs, for whoever looks (the page's tests): the build, and the digests of the
  // files as they arrived (the two scripts are held to theirs by the browser).
  async function noteStarted(arrived) {
    const files = {};
    for (const name of ['page.js', 'index.js'])
      if (tiptoeBuild.files[name]) files[name] = tiptoeBuild.files[name].integrity;
    if (crypto.subtle)
      for (const [name, bytes] of Object.entries(arrived))
        files[name] = `sha256-${base64(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)))}`;
    window.tiptoeStarted = { build: tiptoeBuild.id, files };
  }

  // Emscripten's script, run from the tag it wrote (kept inert in a template), held to this
  // build's digest.
  function runGameScript() {
    const written = $('game-script').content.querySelector('script');
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      const want = tiptoeBuild.files[written.getAttribute('src')];
      if (want && want.integrity) script.integrity = want.integrity;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${written.getAttribute('src')} did not load`));
      script.src = written.getAttribute('src');
      document.body.appendChild(script);
    });
  }

  // Each language's pictures with words, catalog and voice lines are a pack of their own, and a
  // family fetches only its language's: with the game at start the one it chose last time in
  // this browser, else the browser's; any other when the game asks for it (a grown-up's choice in
  // the corner), the game showing English until it has arrived. The service worker keeps the
  // one the game asked for last.
  const kLanguageChosen = 'tiptoe-language';
  const langPacks = { first: null, written: new Set(), fetching: new Map(), kept: null };
  const packOf = (code) => (Object.hasOwn(tiptoeBuild.languages || {}, `lang-${code}.data`) ? `lang-${code}.data` : null);
  const codeOf = (tag) => String(tag || '').split(/[-_]/)[0].toLowerCase();

  function packAtStart() {
    let chosen = null;
    try { chosen = localStorage.getItem(kLanguageChosen); } catch { /* storage refused: the browser's */ }
    if (chosen === null) {
      const asked = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
      chosen = asked.map(codeOf).find((c) => c === 'en' || packOf(c)) || 'en';
    }
    return packOf(chosen);
  }

  // Into the game's asset folder, where the main pack's files are.
  function writeLanguagePack({ name, bytes }) {
    const end = bytes.indexOf(0x0a);
    let at = end + 1;
    for (const [file, size] of JSON.parse(new TextDecoder().decode(bytes.subarray(0, end)))) {
      FS.mkdirTree(`/assets/${file.slice(0, file.lastIndexOf('/'))}`);
      FS.writeFile(`/assets/${file}`, bytes.subarray(at, at + size));
      at += size;
    }
    langPacks.written.add(name);
  }

  function keepLanguageOffline(name) {
    if (langPacks.kept === name || !('serviceWorker' in navigator) || tiptoeBuild.id === 'unstamped') return;
    langPacks.kept = name;
    navigator.serviceWorker.ready.then((r) => r.active && r.active.postMessage({ tiptoeLanguage: name })).catch(() => {});
  }

  // The game speaks `code` from now on (at start and at every change). True while its pack is
  // on its way.
  function languageWanted(code) {
    try { localStorage.setItem(kLanguageChosen, code); } catch { /* remembered or not, it is fetched */ }
    const name = packOf(code);
    if (!name) return false;
    if (langPacks.written.has(name)) { keepLanguageOffline(name); return false; }
    if (langPacks.fetching.has(name)) return true;
    langPacks.fetching.set(name, download(name, () => {}, false, new AbortController().signal)
      .then((bytes) => {
        writeLanguagePack({ name, bytes });
        keepLanguageOffline(name);
        if (Module._tiptoe_language_arrived) Module._tiptoe_language_arrived();
      })
      // Asked again at the next change; English until then.
      .catch((e) => console.warn(`tiptoe: no language pack: ${e.message}`))
      .finally(() => langPacks.fetching.delete(name)));
    return true;
  }

  async function load(fresh) {
    state.failed = false;
    state.loading = true;
    update();
    const names = ['index.wasm', 'index.data'];
    const pack = packAtStart();
    const total = [...names, pack].reduce((sum, n) => sum + (((tiptoeBuild.files[n] || (tiptoeBuild.languages || {})[n]) || {}).size || 0), 0);
    let arrived = 0;
    const bar = $('progress-bar');
    const progress = (n) => {
      arrived += n;
      if (total) bar.style.width = `${Math.min(100, (100 * arrived) / total).toFixed(1)}%`;
    };
    // One file failed, the other is not waited for.
    const all = new AbortController();
    // A language pack that does not come leaves the game in English, not stopped.
    const packed = pack ? download(pack, progress, fresh, all.signal)
      .catch((e) => { console.warn(`tiptoe: no language pack: ${e.message}`); return null; }) : null;
    try {
      const [wasm, data] = await Promise.all(names.map((n) => download(n, progress, fresh, all.signal)
        .catch((e) => { all.abort(e); throw e; })));
      const bytes = await packed;
      langPacks.first = bytes ? { name: pack, bytes } : null;
      await noteStarted({ 'index.wasm': wasm, 'index.data': data, ...(bytes ? { [pack]: bytes } : {}) });
      Module.wasmBinary = wasm.buffer;
      Module.getPreloadedPackage = () => data.buffer;
      scriptStarted = true;
      await runGameScript();
    } catch (e) {
      failed(e.message);
    }
  }

  // Try again asks for the page first. With no answer (still offline) the message stays: a
  // reload would put the browser's own offline page in the game's place. A page of another build
  // (a new one went up since this page came, so its files can never match this page's list)
  // is loaded whole. Otherwise the files are downloaded again, or, once the game's own script
  // has run, the page is started afresh.
  let retrying = false;
  $('retry').onclick = async () => {
    if (retrying) return;
    retrying = true;
    $('retry').disabled = true;
    try {
      const page = await fetch(location.href, { cache: 'no-cache' });
      if (!page.ok) throw new Error(`the server answered ${page.status}`);
      const table = (await page.text()).match(/<script id="tiptoe-build" type="application\/json">([^<]*)<\/script>/);
      const build = table ? JSON.parse(table[1]).id : null;
      if (build !== tiptoeBuild.id || scriptStarted) location.reload();
      else load(true);
    } catch (e) {
      console.warn(`tiptoe: still no page to start again: ${e.message}`);
    } finally {
      retrying = false;
      $('retry').disabled = false;
    }
  };

  // The service worker keeps this build's files for playing offline. A newer build is fetched
  // whole in the background and answers from the next start; the running game has all it needs
  // in memory and is never switched under the child.
  let lastUpdateCheck = 0;
  function checkForUpdate() {
    if (!('serviceWorker' in navigator) || Date.now() - lastUpdateCheck < 60000) return;
    lastUpdateCheck = Date.now();
    navigator.serviceWorker.getRegistration().then((r) => r && r.update()).catch(() => {});
  }

  // Registered once the game runs, so that on a slow line the first start's download is not shared
  // with the worker's (which then mostly revalidates what the browser already holds). Registering
  // also looks for a newer build.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || tiptoeBuild.id === 'unstamped') return;
    lastUpdateCheck = Date.now();
    navigator.serviceWorker.register('sw.js').catch((e) => console.info('tiptoe: no offline copy', e));
    // A copy dropped to make room for the settings comes back when there is room.
    navigator.serviceWorker.ready.then((r) => r.active && r.active.postMessage('tiptoe-keep')).catch(() => {});
  }

  function start() {
    update();
    load(false);
  }

  const fullscreen = $('fullscreen');
  // The button sits in the bars beside or below the play area, never over it (a child's tap
  // there belongs to the game); a page of the play area's own shape has no room for it, and
  // F11 or the browser's menu go full screen.
  function placeFullscreen() {
    const scale = Math.min(innerWidth / 1096, innerHeight / 640);
    const room = 48; // the button, 8 px from the corner
    const inBars = (innerWidth - 1096 * scale) / 2 >= room || (innerHeight - 640 * scale) / 2 >= room;
    fullscreen.style.display = document.fullscreenEnabled && inBars ? '' : 'none';
  }
  placeFullscreen();
  window.addEventListener('resize', placeFullscreen);
  fullscreen.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });
  document.addEventListener('fullscreenchange', () => {
    // Corners pointing in to leave full screen, out to enter it.
    $('fullscreen-icon').setAttribute('d', document.fullscreenElement
      ? 'M9 4v5H4M20 9h-5V4M15 20v-5h5M4 15h5v5' : 'M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5');
  });

  start();
})();
