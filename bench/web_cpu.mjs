// What the page costs the machine at rest, beside a page that only clears a WebGL canvas of the
// same size at every animation frame: the CPU of the whole browser (every process of it: page,
// GPU, browser) in % of one core, the browser's animation frames a second and the frames the
// game drew a second, on the idle home. Turns are taken, each in a fresh browser, and the
// medians compared, at the design size (1096 x 640) and on a 2048 x 1536 tablet (1024 x 768 at
// a pixel ratio of 2).
//   NODE_PATH=build-web/node/node_modules node bench/web_cpu.mjs [build-web/dist]
//   TIPTOE_BENCH_SECONDS (5), TIPTOE_BENCH_ROUNDS (3), TIPTOE_BENCH_SIZES (design,tablet)
import { readFileSync, readdirSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, GamePage, sleep } from '../tests/web/harness.mjs';

const dist = path.resolve(process.argv[2] || 'build-web/dist');
const seconds = Number(process.env.TIPTOE_BENCH_SECONDS || 5);
const rounds = Number(process.env.TIPTOE_BENCH_ROUNDS || 3);
const sizes = {
  design: { width: 1096, height: 640, deviceScaleFactor: 1 },
  tablet: { width: 1024, height: 768, deviceScaleFactor: 2 },
};
const chosen = (process.env.TIPTOE_BENCH_SIZES || 'design,tablet').split(',');
const tick = 100; // clock ticks a second, as /proc counts them

// utime + stime of a process and everything it started, in clock ticks.
function treeTicks(root) {
  const parent = new Map(), ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parent.get(p) ?? 0)
      if (p === root) { total += t; break; }
  }
  return total;
}

// CPU, animation frames and drawn frames a second over the sampling time.
async function sample(browser, page, drawn) {
  await page.evaluate(() => {
    window.benchFrames = 0;
    const count = () => { window.benchFrames++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const pid = browser.process().pid;
  const t0 = Date.now(), c0 = treeTicks(pid), f0 = await page.evaluate(() => window.benchFrames);
  const d0 = await drawn();
  await sleep(seconds * 1000);
  const s = (Date.now() - t0) / 1000;
  const cpu = ((treeTicks(pid) - c0) / tick / s) * 100;
  const raf = ((await page.evaluate(() => window.benchFrames)) - f0) / s;
  return { cpu, raf, drawn: ((await drawn()) - d0) / s };
}

async function idleHome(url, viewport) {
  const { browser, close } = await launch();
  try {
    const game = await GamePage.open(browser, url, { query: 'mute=1&trace=1', viewport });
    await game.waitForEvent((e) => e.event === 'sound' && e.file === 'm_name.mp3');
    await sleep(3000); // the home's entrance over, calm
    const canvas = await game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    return { ...(await sample(browser, game.page, () => game.frames())), canvas };
  } finally {
    await close();
  }
}

async function clearing(viewport) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.setContent(`<!doctype html><style>html,body{margin:0;height:100%;overflow:hidden}
      canvas{position:fixed;inset:0;width:100vw;height:100vh}</style><canvas id=c></canvas><script>
      const c = document.getElementById('c');
      c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
      const gl = c.getContext('webgl');
      window.cleared = 0;
      const frame = () => { gl.clearColor(0, 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT);
        window.cleared++; requestAnimationFrame(frame); };
      requestAnimationFrame(frame);</script>`);
    await sleep(2000);
    const canvas = await page.evaluate(() => [c.width, c.height]);
    return { ...(await sample(browser, page, () => page.evaluate(() => window.cleared))), canvas };
  } finally {
    await close();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const server = await serve(dist);
try {
  console.log(`load ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}, ${os.cpus().length} cores, ${seconds} s samples, ${rounds} rounds`);
  for (const size of chosen) {
    const viewport = sizes[size];
    const game = [], bare = [];
    for (let r = 0; r < rounds; r++) {
      game.push(await idleHome(server.url, viewport));
      bare.push(await clearing(viewport));
    }
    const line = (name, runs) => `${name} cpu ${median(runs.map((r) => r.cpu)).toFixed(1)} % ` +
      `(${runs.map((r) => r.cpu.toFixed(0)).join(', ')}), animation frames ${median(runs.map((r) => r.raf)).toFixed(1)}/s, ` +
      `drawn ${median(runs.map((r) => r.drawn)).toFixed(1)}/s, canvas ${runs[0].canvas.join(' x ')}`;
    console.log(`${size} idle_home ${line('game', game)}`);
    console.log(`${size} clearing  ${line('clear', bare)}`);
    console.log(`${size} idle_ratio ${(median(game.map((r) => r.cpu)) / median(bare.map((r) => r.cpu))).toFixed(2)} x (target <= 2.5 at design size)`);
  }
} finally {
  server.close();
}
