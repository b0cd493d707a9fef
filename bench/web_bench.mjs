// The page's figures in headless Chromium: download size (gzipped, as a web server sends it: the
// page's own files and one language pack, the family's, the largest of them counted),
// time from navigation to the first frame (with nothing cached, and again from the service
// worker's copy), and frames drawn per second on the home scene and in the shop cleaning at
// 1096 x 640.
//   ./web.sh --bench      (or: NODE_PATH=build-web/node/node_modules node bench/web_bench.mjs build-web/dist)
import { readdir, readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { serve, launch, GamePage, sleep } from '../tests/web/harness.mjs';

const dist = path.resolve(process.argv[2] || 'build-web/dist');
const seconds = Number(process.env.TIPTOE_BENCH_SECONDS || 5);

let raw = 0, gzipped = 0;
let pack = { name: 'none', raw: 0, gzipped: 0 };
for (const name of await readdir(dist)) {
  const body = await readFile(path.join(dist, name));
  const packed = gzipSync(body, { level: 9 }).length;
  console.log(`file ${name} ${(body.length / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB gzipped`);
  // A family fetches one language's pack at most (English none).
  if (/^lang-.*\.data$/.test(name)) {
    if (packed > pack.gzipped) pack = { name, raw: body.length, gzipped: packed };
    continue;
  }
  raw += body.length;
  gzipped += packed;
}
console.log(`download_mb_english ${(raw / 1e6).toFixed(2)} gzipped_mb_english ${(gzipped / 1e6).toFixed(2)}`);
console.log(`download_mb ${((raw + pack.raw) / 1e6).toFixed(2)} gzipped_mb ${((gzipped + pack.gzipped) / 1e6).toFixed(2)} with the largest language pack, ${pack.name} (target <= 6 gzipped)`);

const server = await serve(dist);
try {
  // Each start in a fresh browser, so nothing is cached.
  const starts = [];
  for (let i = 0; i < 3; i++) {
    const { browser, close } = await launch();
    try {
      const game = await GamePage.open(browser, server.url, { query: 'mute=1' });
      starts.push(await game.page.evaluate(() => window.tiptoeFirstFrameMs));
    } finally {
      await close();
    }
  }
  starts.sort((a, b) => a - b);
  console.log(`first_frame_ms median ${starts[1].toFixed(0)} of ${starts.map((s) => s.toFixed(0)).join(', ')} (target <= 3000)`);

  // Starts after a first visit: from the service worker's copy of the build once it has one
  // (a page without a service worker is left to the browser's own cache).
  {
    const { browser, close } = await launch();
    try {
      const first = await GamePage.open(browser, server.url, { query: 'mute=1' });
      const worker = await first.page.evaluate(() => 'serviceWorker' in navigator &&
        navigator.serviceWorker.getRegistration().then((r) => r !== undefined));
      if (worker)
        await first.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
      await first.page.close();
      const warm = [];
      for (let i = 0; i < 3; i++) {
        const game = await GamePage.open(browser, server.url, { query: 'mute=1' });
        warm.push(await game.page.evaluate(() => window.tiptoeFirstFrameMs));
        await game.page.close();
      }
      warm.sort((a, b) => a - b);
      console.log(`first_frame_ms_${worker ? 'service_worker' : 'browser_cache'} median ${warm[1].toFixed(0)} of ${warm.map((s) => s.toFixed(0)).join(', ')}`);
    } finally {
      await close();
    }
  }

  const { browser, close } = await launch();
  try {
    const game = await GamePage.open(browser, server.url, { query: 'mute=1&trace=1' });
    await game.waitForEvent((e) => e.event === 'sound' && e.file === 'm_name.mp3');
    await sleep(1000);
    const fps = async () => {
      const f0 = await game.frames();
      const t0 = Date.now();
      await sleep(seconds * 1000);
      return (((await game.frames()) - f0) / ((Date.now() - t0) / 1000)).toFixed(1);
    };
    console.log(`home_fps ${await fps()} over ${seconds} s (target >= 55)`);
    // The shop cleaning: the busiest picture of the everyday route (shop, trash, dirt, tools).
    await game.clickUntil(548, 250, (e) => e.event === 'scene' && e.name === 'Scene_DailyBonus');
    await game.clickUntil(948, 100, (e) => e.event === 'scene' && e.name === 'Scene_Selection');
    await game.clickUntil(893, 200, (e) => e.event === 'scene' && e.name === 'Scene_Decoration', 1000, 60000);
    await sleep(3000);
    console.log(`cleaning_fps ${await fps()} over ${seconds} s`);
    if (game.problems.length) console.log(`console problems:\n${game.problems.join('\n')}`);
  } finally {
    await close();
  }
} finally {
  server.close();
}
