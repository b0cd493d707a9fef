// Keeps one build of the game's page for playing offline: every file of the build in one cache
// named after the build, answered from there first. A newer build is fetched whole into a cache
// of its own while the old one plays on, then takes over (the old cache goes) and answers from
// the next start. A running game already holds every file it needs, and a page that was still
// loading refuses any file that is not its own build's and offers to start again, so no start
// mixes two builds. Of the language packs only the family's is kept: the one the page fetched
// last, carried into a newer build's copy as that build's own pack of the same language.
'use strict';

// This build's files: name -> { size, integrity } (written in when the page is built).
const kBuild = {"id":"unstamped","files":{},"languages":{}};
// Named after the page's folder too (the worker's scope): a copy of the page in another folder
// of the same host, perhaps of another build, keeps its own.
const kCachePrefix = `tiptoe ${self.registration.scope} `;
const kCache = kCachePrefix + kBuild.id;
const kOldCachePrefix = 'tiptoe-'; // what builds before kept their copy as

function base64(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s);
}

// A file asked of the server (which may answer that the browser's copy is still good), kept only
// if it is this build's own: a server already on a later build (or a download cut short) fails
// the install, which the browser tries again later.
async function fetchOwn(name) {
  const want = kBuild.files[name] || kBuild.languages[name];
  const response = await fetch(name, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const bytes = new Uint8Array(await response.clone().arrayBuffer());
  const digest = `sha256-${base64(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)))}`;
  if (bytes.length !== want.size || digest !== want.integrity)
    throw new Error(`${name} is not the file of build ${kBuild.id}`);
  return response;
}

// Emptied first: a cache still open somewhere keeps its room until it is let go.
async function dropCache(name) {
  const cache = await caches.open(name);
  for (const request of await cache.keys()) await cache.delete(request);
  await caches.delete(name);
}

const isLanguagePack = (name) => Object.hasOwn(kBuild.languages, name);

// The language packs an older copy of this folder's page keeps: the family's language.
async function keptLanguages() {
  const kept = new Set();
  for (const key of await caches.keys()) {
    if (!key.startsWith(kCachePrefix) || key === kCache) continue;
    for (const request of await (await caches.open(key)).keys()) {
      const name = fileName(new URL(request.url));
      if (name !== null && isLanguagePack(name)) kept.add(name);
    }
  }
  return [...kept];
}

// One language pack into this build's copy (when there is one), in place of any other.
async function keepLanguage(name, response) {
  if (!(await caches.has(kCache))) return;
  const cache = await caches.open(kCache);
  for (const request of await cache.keys()) {
    const other = fileName(new URL(request.url));
    if (other !== name && other !== null && isLanguagePack(other)) await cache.delete(request);
  }
  await cache.put(name, response || (await fetchOwn(name)));
}

// The whole build into its cache. A part of a copy is no use, and on a device short of storage
// the room is the settings' first: a copy that cannot be kept whole goes.
async function keepBuild(languages = []) {
  const names = [...Object.keys(kBuild.files), ...languages];
  const responses = await Promise.all(names.map(fetchOwn));
  const cache = await caches.open(kCache);
  try {
    await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
  } catch (err) {
    await dropCache(kCache);
    throw err;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    await keepBuild(await keptLanguages());
    await self.skipWaiting();
  })());
});

// The page asks at every start: a copy it dropped to make room for its settings is fetched
// again once the site has room for it twice over.
// It also names the family's language pack once it has one, to be kept beside the build.
self.addEventListener('message', (event) => {
  if (event.data && isLanguagePack(event.data.tiptoeLanguage)) {
    const name = event.data.tiptoeLanguage;
    event.waitUntil((async () => {
      if (await caches.match(name, { cacheName: kCache })) return;
      await keepLanguage(name).catch(() => {});
    })());
    return;
  }
  if (event.data !== 'tiptoe-keep') return;
  event.waitUntil((async () => {
    const names = Object.keys(kBuild.files);
    const kept = (await caches.has(kCache))
      ? (await (await caches.open(kCache)).keys()).filter((r) => fileName(new URL(r.url)) in kBuild.files).length : 0;
    if (kept === names.length) return;
    const size = names.reduce((sum, name) => sum + kBuild.files[name].size, 0);
    const { quota, usage } = await navigator.storage.estimate();
    if (quota - usage < 2 * size) return;
    await keepBuild().catch(() => {});
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if ((key.startsWith(kCachePrefix) && key !== kCache) || key.startsWith(kOldCachePrefix))
        await caches.delete(key);
    await self.clients.claim();
  })());
});

// The folder's address and index.html are the page; a query string changes nothing of a file.
function fileName(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length);
  return name === '' ? 'index.html' : name;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const name = fileName(new URL(request.url));
  if (name === null || !(name in kBuild.files || isLanguagePack(name))) return;
  event.respondWith((async () => {
    // The page may have dropped the copy to make room for its settings: then from the server.
    const kept = await caches.match(name, { cacheName: kCache });
    if (kept || !isLanguagePack(name)) return kept || fetch(request);
    // A language pack the page asks for is the family's language from now on.
    try {
      const response = await fetchOwn(name);
      await keepLanguage(name, response.clone()).catch(() => {});
      return response;
    } catch {
      return fetch(request); // the page refuses a file not of its build itself
    }
  })());
});
