// Opens the built page in headless Chromium through puppeteer-core and reads the game back
// from it: the trace lines on the console, the frames drawn, the canvas pixels.
import { cp, readFile, mkdtemp, rm } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { createPageServer } from '../../scripts/serve_page.mjs';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

export const kDesign = { width: 1096, height: 640 };

// The page served as ./web.sh serves it, from a free port of 127.0.0.1 (a secure context, as
// installing and the service worker want). options.files serves more files beside the page
// ({ 'route.txt': path }), options.fault may break files (see serve_page.mjs); setRoot switches
// to another build's folder.
export async function serve(dist, options = {}) {
  const page = createPageServer(dist, options);
  const url = await page.listen();
  return { url, close: page.close, setRoot: page.setRoot };
}

// Sound may start without a gesture (so a test can tell whether it plays), unless the test asks
// for the browsers' real rule: sound only once the page has had a click, a key or a lifted
// finger. (Puppeteer's evaluate counts as a gesture: under the real rule read the page with
// GamePage.peek.)
// acceptLanguage ('de-AT,fr') is the browser's own language list, as navigator.languages says it.
export function chromiumArgs(userDataDir, { realAutoplay = false, acceptLanguage } = {}) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // Nothing but the test's own server answers: a link the game opens goes nowhere.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    // WebGL drawn in software: there is no GPU here.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    realAutoplay ? '--autoplay-policy=document-user-activation-required' : '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${userDataDir}`];
  if (acceptLanguage) args.push(`--accept-lang=${acceptLanguage}`);
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// A browser with its own fresh profile (IndexedDB included), removed by close().
export async function launch(options = {}) {
  const userDataDir = await mkdtemp(path.join(tmpdir(), 'tiptoe-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.TIPTOE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: chromiumArgs(userDataDir, options),
    defaultViewport: null,
  });
  return {
    browser,
    close: async () => { await browser.close(); await rm(userDataDir, { recursive: true, force: true }); },
  };
}

// One test's browser, fresh, on the page served from its build folder; both go away whatever
// the test does. The body gets the browser, the page's address and the server. Options: those
// of launch() and serve() (files beside the page among them), and dist, another folder to serve.
export async function withBrowser(body, options = {}) {
  const server = await serve(options.dist || distDir(), options);
  const { browser, close } = await launch(options);
  try {
    return await body(browser, server.url, server);
  } finally {
    await close();
    await server.close();
  }
}

// A blank tab in a new window of the browser.
export async function newWindow(browser) {
  const before = new Set(browser.targets());
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Target.createTarget', { url: 'about:blank', newWindow: true });
  const target = await browser.waitForTarget((t) => !before.has(t) && t.type() === 'page');
  await cdp.detach();
  return target.page();
}

// The game's page in a tab, with every trace event and console problem it writes collected.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.trace = [];
    this.traceLines = []; // as written, after the prefix
    this.problems = [];
    page.on('console', (msg) => {
      const text = msg.text();
      if (text.startsWith('tiptoe-trace ')) {
        this.traceLines.push(text.slice(13));
        this.trace.push(JSON.parse(text.slice(13)));
      }
      // Reading the canvas back for a screenshot stalls the software GPU: the test's doing.
      else if (/GPU stall due to ReadPixels/.test(text)) return;
      // Chromium's notice that SDL's audio uses the older of its two audio APIs.
      else if (/ScriptProcessorNode is deprecated/.test(text)) return;
      // Under the real autoplay rule: the game's audio is made at start, before any gesture.
      else if (/The AudioContext was not allowed to start/.test(text)) return;
      else if (msg.type() === 'error' || msg.type() === 'warn') this.problems.push(text);
      else if (process.env.TIPTOE_PAGE_INFO && text.startsWith('tiptoe: ')) console.log(`page: ${text}`);
    });
    page.on('pageerror', (err) => this.problems.push(String(err)));
  }

  // `beforeLoad(page)` runs before the page loads (to stand in for its browser's functions).
  // untouched: the page is left without the user activation that puppeteer's evaluate (and so
  // waitForFrames) hands it; the game is taken as started at its first traced scene.
  // inWindow: the tab opens in a window of its own, so it stays in sight whatever the other
  // windows show. started: false returns once the page is loading, without waiting for the game.
  static async open(browser, url, { query = 'trace=1&mute=1&seed=7', viewport = kDesign, touch = false,
    beforeLoad = null, untouched = false, inWindow = false, started = true } = {}) {
    const page = inWindow ? await newWindow(browser) : await browser.newPage();
    await page.setViewport({ ...viewport, hasTouch: touch, isMobile: touch });
    if (beforeLoad) await beforeLoad(page);
    const game = new GamePage(page);
    await page.goto(`${url}?${query}`);
    if (!started) return game;
    if (untouched) await game.waitForEvent((e) => e.event === 'scene');
    else await game.waitForFrames(1);
    return game;
  }

  // A value read from the page as a plain script would, without the gesture puppeteer's evaluate
  // counts as the user's (so the browser's gesture rules stay as a child would meet them).
  async peek(expression) {
    this.cdp = this.cdp || (await this.page.createCDPSession());
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true, userGesture: false });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  async reload(timeout = 30000) {
    this.trace = [];
    this.traceLines = [];
    await this.page.reload();
    await this.waitForFrames(1, timeout);
  }

  frames() { return this.page.evaluate(() => window.tiptoeFrames || 0); }

  async waitForFrames(n, timeout = 30000) {
    await this.page.waitForFunction((k) => (window.tiptoeFrames || 0) >= k, { timeout, polling: 50 }, n);
  }

  // Waits until the trace holds an event that matches, and returns it.
  async waitForEvent(match, timeout = 30000) {
    const start = Date.now();
    for (;;) {
      const found = this.trace.find(match);
      if (found) return found;
      if (Date.now() - start > timeout)
        throw new Error(`no such trace event within ${timeout} ms; trace:\n${this.trace.map((e) => JSON.stringify(e)).join('\n')}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  sceneShown(name) {
    return this.waitForEvent((e) => e.event === 'scene' && e.name === name);
  }

  // The game clock of the latest trace event: game seconds since start.
  lastTime() { return this.trace.length ? this.trace[this.trace.length - 1].t : 0; }

  // Design points (origin lower-left, y up) to page pixels: the canvas shows the whole play
  // area scaled to fit, centred.
  async toPage(x, y) {
    const { w, h } = this.page.viewport() ? { w: this.page.viewport().width, h: this.page.viewport().height }
      : await this.page.evaluate(() => ({ w: window.innerWidth, h: window.innerHeight }));
    const scale = Math.min(w / kDesign.width, h / kDesign.height);
    const left = (w - kDesign.width * scale) / 2, top = (h - kDesign.height * scale) / 2;
    return { x: left + x * scale, y: top + (kDesign.height - y) * scale };
  }

  async click(x, y) {
    const p = await this.toPage(x, y);
    await this.page.mouse.click(p.x, p.y, { delay: 50 });
  }

  async tap(x, y) {
    const p = await this.toPage(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // Clicks (or taps) at a design point until an event that matches appears: buttons only take
  // presses once their entrance is over, which takes longer on a loaded machine.
  async clickUntil(x, y, match, every = 700, timeout = 30000) {
    return this.pressUntil(() => this.click(x, y), match, every, timeout);
  }

  async tapUntil(x, y, match, every = 700, timeout = 30000) {
    return this.pressUntil(() => this.tap(x, y), match, every, timeout);
  }

  async pressUntil(press, match, every, timeout) {
    const start = Date.now();
    for (;;) {
      await press();
      try {
        return await this.waitForEvent(match, every);
      } catch (e) {
        if (Date.now() - start > timeout) throw e;
      }
    }
  }

  // Keys in the answer of a grown-up gate (its `open` trace event) as a grown-up would, once its
  // keys take answers: they ignore the first second, so wait that long in game time (as many
  // frames) and on the clock.
  async answerGate(gate) {
    const frames = await this.frames();
    await sleep(1500);
    await this.waitForFrames(frames + 70);
    for (const digit of String(gate.answer)) {
      const key = gate.choices.find((c) => c.n === Number(digit));
      await this.click(key.x, key.y);
      await sleep(200);
    }
  }

  // A press at one design point, moving to another over about half a second, and a release.
  async mouseDrag(from, to, steps = 20) {
    const a = await this.toPage(...from), b = await this.toPage(...to);
    await this.page.mouse.move(a.x, a.y);
    await this.page.mouse.down();
    for (let i = 1; i <= steps; i++) {
      await this.page.mouse.move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
      await sleep(25);
    }
    await this.page.mouse.up();
  }

  async fingerDrag(from, to, steps = 20) {
    const a = await this.toPage(...from), b = await this.toPage(...to);
    await this.page.touchscreen.touchStart(a.x, a.y);
    for (let i = 1; i <= steps; i++) {
      await this.page.touchscreen.touchMove(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
      await sleep(25);
    }
    await this.page.touchscreen.touchEnd();
  }

  // The colours of the page at these page points (CSS pixels), read from a screenshot.
  async colours(points) {
    const png = await this.page.screenshot({ type: 'png', encoding: 'base64' });
    const scale = await this.page.evaluate(() => window.devicePixelRatio);
    return sampleImage(this.page, png, points.map((p) => ({ x: p.x * scale, y: p.y * scale })));
  }
}

// The colours at these pixel points of a base64 PNG, decoded in the browser.
function sampleImage(page, base64, points) {
  return page.evaluate(async (b64, pts) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const g = new OffscreenCanvas(img.width, img.height).getContext('2d');
    g.drawImage(img, 0, 0);
    const all = g.getImageData(0, 0, img.width, img.height).data;
    return pts.map(({ x, y }) => {
      const i = (Math.min(img.height - 1, Math.round(y)) * img.width + Math.min(img.width - 1, Math.round(x))) * 4;
      return [all[i], all[i + 1], all[i + 2]];
    });
  }, base64, points);
}

// The colours at these pixel points of a PNG file.
export async function pngColours(page, file, points) {
  return sampleImage(page, (await readFile(file)).toString('base64'), points);
}

// A copy of the built page in dir; with change(dir), changed so and stamped again as the build
// does: another build of the same game. Returns its build id.
export async function copyBuild(dir, change = null) {
  await cp(distDir(), dir, { recursive: true });
  if (change) {
    await change(dir);
    execFileSync(process.execPath, [fileURLToPath(new URL('../../engine/web/stamp_build.mjs', import.meta.url)), dir]);
  }
  return JSON.parse((await readFile(path.join(dir, 'sw.js'), 'utf8')).match(/^const kBuild = (.*);$/m)[1]).id;
}

export function distDir() {
  const dist = process.env.TIPTOE_WEB_DIST;
  if (!dist) throw new Error('TIPTOE_WEB_DIST names the built page folder');
  return path.resolve(dist);
}

export function sameColour(a, b, tolerance = 24) {
  return Math.abs(a[0] - b[0]) <= tolerance && Math.abs(a[1] - b[1]) <= tolerance &&
    Math.abs(a[2] - b[2]) <= tolerance;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
