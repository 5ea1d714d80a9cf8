// Shared helpers of the browser tests: the built page served (server.mjs),
// Debian's Chromium run headless through playwright-core, held keys, and the
// canvas as the player sees it (a screenshot, decoded here).
import fs from 'node:fs/promises';
import {after, afterEach, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {decodePng} from './png.mjs';
import {startServer} from './server.mjs';

export {PAGE_DIR, startServer, WEB_BUILD_DIR} from './server.mjs';

const CHROMIUM = process.env.ZARNOVA_CHROMIUM ?? '/usr/bin/chromium';
// Headless, without the sandbox (the tests may run as root), and without the
// background traffic a fresh profile would start. playwright-core gives every
// launch a fresh, temporary --user-data-dir of its own.
const CHROMIUM_ARGS = [
  '--no-sandbox',
  '--headless=new',
  '--disable-gpu',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function launchBrowser() {
  return chromium.launch({executablePath: CHROMIUM, args: CHROMIUM_ARGS});
}

// A fresh context (profile) of the browser. Service workers are kept out
// unless asked for: a test that routes a file must see the page fetch it.
export function newContext(browser, options = {}) {
  return browser.newContext({serviceWorkers: 'block', ...options});
}

// ---- the game in a page ---------------------------------------------------

// The games still running: each would keep its title going at full speed
// and starve the next test of processor time.
const openContexts = [];

export async function closeGames() {
  for (const context of openContexts.splice(0)) await context.close();
}

// A server and a browser for the whole test file, and every game closed after
// each test: call once at the top of a file. The record's fields are set when
// the file's tests begin.
export function useBrowser() {
  const session = {server: null, browser: null};
  before(async () => {
    session.server = await startServer();
    session.browser = await launchBrowser();
  });
  afterEach(closeGames);
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

// Opens the page in a fresh context and waits for the first frame: a 640 x
// 480 view unless told (the canvas at 1x, one screenshot pixel per game
// pixel), or a device's settings (`device`: Playwright's descriptor, touch
// and all). `routes` maps a file of the page to what the server should
// answer instead: {status: 404} or {body: Buffer}; `prepare(context)` runs
// before the page opens. The page's console lines are collected.
export async function openGame(
    browser, server, {routes = {}, query = '', viewport, device, prepare} = {}) {
  const context = await newContext(browser, device ?? {
    viewport: viewport ??
        {
          width: 640, height: 480
        }
  });
  openContexts.push(context);
  if (prepare) await prepare(context);
  const page = await context.newPage();
  const consoleLines = [];
  const pageErrors = [];
  page.on('console', (message) => consoleLines.push(message.text()));
  page.on('pageerror', (error) => pageErrors.push(error.message));
  for (const [file, answer] of Object.entries(routes)) {
    await page.route(server.url + file, (route) => route.fulfill(answer));
  }
  await page.goto(server.url + 'index.html' + query);
  await waitFor(
      page, 'the first frame', () => page.evaluate(() => window.Module?.zarnova?.firstFrameMs > 0),
      20);
  return {context, page, consoleLines, pageErrors};
}

// waitFor(page, what, check, seconds): calls check() until it is true.
export async function waitFor(page, what, check, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) throw new Error(`gave up after ${seconds}s waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

// True when check() becomes true within the time, false otherwise.
export async function within(page, seconds, check) {
  try {
    await waitFor(page, '', check, seconds);
    return true;
  } catch {
    return false;
  }
}

export async function hold(page, key, milliseconds = 100) {
  await page.keyboard.down(key);
  await page.waitForTimeout(milliseconds);
  await page.keyboard.up(key);
}

export const sound = (page) => page.evaluate(() => {
  const s = window.Module.zarnova.sound;
  return {
    started: s.started,
    dropped: s.dropped,
    volume: s.volume,
    state: s.state(),
    peak: s.peak()
  };
});

// ---- what assistive technology finds ----------------------------------------

const AXE_SCRIPT = fileURLToPath(import.meta.resolve('axe-core/axe.min.js'));
// Every rule of axe-core that is about the page as it stands: the WCAG
// levels A and AA, best practice and the rules still marked experimental
// (the visible text within each control's accessible name among them).
const AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice', 'experimental'];

// What axe-core finds wrong with the page, one line a fault.
export async function accessibilityFaults(page) {
  await page.addScriptTag({content: await fs.readFile(AXE_SCRIPT, 'utf8')});
  return page.evaluate(async (tags) => {
    const {violations} = await window.axe.run(document, {runOnly: {type: 'tag', values: tags}});
    return violations.flatMap(
        (fault) => fault.nodes.map((node) => `${fault.id} (${fault.impact}): ${node.target}`));
  }, AXE_TAGS);
}

// ---- the canvas as shown ----------------------------------------------------

export class Frame {
  constructor({width, height, pixels}) {
    Object.assign(this, {width, height, pixels});
  }

  rgb(x, y) {
    const at = (y * this.width + x) * 4;
    return (this.pixels[at] << 16) | (this.pixels[at + 1] << 8) | this.pixels[at + 2];
  }

  // How many pixels of the rectangle are exactly that colour (0xRRGGBB).
  count(x, y, width, height, color) {
    let n = 0;
    for (let row = y; row < y + height; row++) {
      for (let column = x; column < x + width; column++)
        if (this.rgb(column, row) === color) n++;
    }
    return n;
  }

  // The leftmost column of the rectangle holding that colour, or -1.
  leftmost(x, y, width, height, color) {
    for (let column = x; column < x + width; column++) {
      for (let row = y; row < y + height; row++)
        if (this.rgb(column, row) === color) return column;
    }
    return -1;
  }

  sameArea(x1, y1, x2, y2, width, height) {
    for (let row = 0; row < height; row++) {
      for (let column = 0; column < width; column++) {
        if (this.rgb(x1 + column, y1 + row) !== this.rgb(x2 + column, y2 + row)) return false;
      }
    }
    return true;
  }
}

// A screenshot of the canvas, as the player sees it.
export async function shot(page) {
  return new Frame(decodePng(await page.locator('#screen').screenshot()));
}

// The canvas's own 640 x 480 pixels, whatever size the page shows it at
// (on a phone the picture is scaled, and a screenshot would be too).
export async function canvasShot(page) {
  const encoded = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let at = 0; at < data.length; at += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(at, at + 0x8000));
    return {width: canvas.width, height: canvas.height, pixels: btoa(text)};
  });
  return new Frame({...encoded, pixels: Buffer.from(encoded.pixels, 'base64')});
}

// Waits until the canvas's own pixels show what `check(frame)` looks for.
export const waitForCanvas = (page, what, check, seconds = 20) =>
    waitFor(page, what, async () => check(await canvasShot(page)), seconds);

// Waits, looking from inside the page, until the canvas shows at least `min`
// pixels of `color` (0xRRGGBB) in the rectangle: for sights that last a
// second or less (a countdown digit, a blast), which screenshots taken one
// after another on a loaded machine could miss. The page looks at its canvas
// every few milliseconds, between the game's own frames.
export async function waitForSight(
    page, what, [x, y, width, height], color, min = 1, seconds = 10) {
  const seen = await page.evaluate(async ({x, y, width, height, color, min, milliseconds}) => {
    const canvas = document.getElementById('screen').getContext('2d');
    const end = performance.now() + milliseconds;
    while (performance.now() < end) {
      const data = canvas.getImageData(x, y, width, height).data;
      let count = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]) === color) count++;
      }
      if (count >= min) return true;
      await new Promise((resolve) => setTimeout(resolve, 2));
    }
    return false;
  }, {x, y, width, height, color, min, milliseconds: seconds * 1000});
  if (!seen) throw new Error(`gave up after ${seconds}s waiting for ${what}`);
}

// ---- the places and colours of the game's 640 x 480 screen ----------------

export const WHITE = 0xffffff, GREEN = 0x00ff00, RED = 0xff0000, BLUE = 0x0000ff, YELLOW = 0xffff00;
const CELL = 8;                                  // the font's character cell
const TITLE_TEXT = [268, 5, 104, 8];             // line 1 of the title, 13 characters
const TITLE_MIN_PIXELS = 40;                     // far more than a flying title dot or two
export const DIGIT_BOX = [312, 240, 16, 16];     // the countdown digit
export const CANNON_START = [320, 420, 32, 32];  // the cannon at the start of a game
const CANNON_BAND = [0, 420, 640, 32];           // the row the cannon moves along
const STATUS_TEXT = [2, 470, 160, 8];            // lives and level, yellow while shields stand
const STATUS_MIN_PIXELS = 40;
// Above the yellow shields, below the saucer's row.
const UPPER_FIELD = [0, 40, 640, 300];
// A blast's strokes give dozens of such starts, a flash's eight.
const HIT_MIN_STROKES = 8;

// The pause line: 8-pixel characters centred on row 236. Only the Hungarian
// one (26 characters from column 216; the English one has 21 from 236) has
// anything in the columns 216 to 235.
const PAUSE_LINE = [200, 236, 240, 8];
const PAUSE_LINE_MIN_PIXELS = 150;
const PAUSE_HUNGARIAN_ONLY = [216, 236, 20, 8];
export const pauseShown = (frame) => frame.count(...PAUSE_LINE, WHITE) >= PAUSE_LINE_MIN_PIXELS &&
    frame.count(...PAUSE_HUNGARIAN_ONLY, WHITE) > 0;

export const titleShown = (frame) => frame.count(...TITLE_TEXT, WHITE) >= TITLE_MIN_PIXELS;

// Line 1 reads "-= ZELMIRA =-" in Hungarian and "-= ZARNOVA =-" in English:
// only in English are its 5th and 10th characters alike (both "A").
export function titleIsEnglish(frame) {
  const [x, y] = TITLE_TEXT;
  const fifth = x + 4 * CELL, tenth = x + 9 * CELL;
  return titleShown(frame) && frame.count(fifth, y, CELL, CELL, WHITE) > 0 &&
      frame.sameArea(fifth, y, tenth, y, CELL, CELL);
}

export const playing = (frame) => frame.count(...STATUS_TEXT, YELLOW) >= STATUS_MIN_PIXELS;
export const cannonX = (frame) => frame.leftmost(...CANNON_BAND, GREEN);
export const cannonShownOnBand = (frame) => frame.count(...CANNON_BAND, GREEN) > 0;
// What only a hit draws: the one-pixel slanting strokes, red or yellow, of a
// blast (an alien destroyed) or of a flash (an alien wounded). Counts the
// places where such a stroke four pixels long starts, in R, G, B, A
// bytes of that width and height. Shots, bombs and stars are upright lines
// and crosses, and the slanting edges of the other sprites are edges of
// solid shapes, never one pixel thin. Whole in itself: the page runs its text.
export function hitStrokes(data, width, height) {
  const RED = 0xff0000, YELLOW = 0xffff00, STROKE_PIXELS = 4;
  const at = (x, y) => {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    const i = (y * width + x) * 4;
    return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
  };
  let starts = 0;
  for (let y = 0; y + STROKE_PIXELS <= height; y++) {
    for (let x = 0; x < width; x++) {
      const color = at(x, y);
      if (color !== RED && color !== YELLOW) continue;
      // Down to the right and down to the left, each pixel of the stroke
      // with nothing of its colour beside it that way or below it.
      for (const step of [1, -1]) {
        let length = 0;
        for (let px = x, py = y; length < STROKE_PIXELS; px += step, py++, length++) {
          if (at(px, py) !== color || at(px + step, py) === color || at(px, py + 1) === color)
            break;
        }
        if (length === STROKE_PIXELS) starts++;
      }
    }
  }
  return starts;
}

// Whether a hit shows in the upper field within the time, looking from
// inside the page every few milliseconds: a blast or flash lasts under a
// second.
export function hitWithin(page, seconds) {
  const [x, y, width, height] = UPPER_FIELD;
  return page.evaluate(async ({x, y, width, height, least, milliseconds, source}) => {
    const strokes = new Function('return ' + source)();
    const canvas = document.getElementById('screen').getContext('2d');
    const end = performance.now() + milliseconds;
    while (performance.now() < end) {
      if (strokes(canvas.getImageData(x, y, width, height).data, width, height) >= least)
        return true;
      await new Promise((resolve) => setTimeout(resolve, 2));
    }
    return false;
  }, {
    x,
    y,
    width,
    height,
    least: HIT_MIN_STROKES,
    milliseconds: seconds * 1000,
    source: hitStrokes.toString()
  });
}

// Watches the cannon from inside the page for a while: every place it was
// seen at (its leftmost green column), and whether it was gone for a moment
// (a bomb hit it, or the game ended).
export async function watchCannon(page, milliseconds) {
  return page.evaluate(async ({band: [x, y, width, height], green, milliseconds}) => {
    const canvas = document.getElementById('screen').getContext('2d');
    const places = new Set();
    let vanished = false;
    const end = performance.now() + milliseconds;
    while (performance.now() < end) {
      const data = canvas.getImageData(x, y, width, height).data;
      let leftmost = -1;
      for (let column = 0; column < width && leftmost < 0; column++) {
        for (let row = 0; row < height; row++) {
          const at = (row * width + column) * 4;
          if (((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]) === green) {
            leftmost = x + column;
            break;
          }
        }
      }
      if (leftmost < 0)
        vanished = true;
      else
        places.add(leftmost);
      await new Promise((resolve) => setTimeout(resolve, 2));
    }
    return {places: [...places], vanished};
  }, {band: CANNON_BAND, green: GREEN, milliseconds});
}

// Where the cannon is (its leftmost column in the game's pixels), waiting
// for it while a bomb has taken it away.
export async function cannonPlace(page) {
  let x = -1;
  await waitForCanvas(page, 'the cannon', (frame) => (x = cannonX(frame)) >= 0);
  return x;
}

// Whether the cannon goes more than 40 pixels from `fromX` the way `sign`
// says (+1 right, -1 left) within the time.
export const cannonGoes = (page, fromX, sign, seconds = 6) => within(page, seconds, async () => {
  const x = cannonX(await canvasShot(page));
  return x >= 0 && (x - fromX) * sign > 40;
});

// From the title: Enter, the countdown, and on into play.
export async function startPlaying(page) {
  await hold(page, 'Enter');
  await waitForSight(page, 'the countdown\'s blue 3', DIGIT_BOX, BLUE);
  await waitFor(page, 'play to begin (the status line)', async () => playing(await shot(page)), 20);
}

// A game may end under the bombs between two steps: start another.
export async function ensurePlaying(page) {
  if (titleShown(await shot(page))) await startPlaying(page);
}
