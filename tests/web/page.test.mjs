// The picture in the page, placed as in the desktop window: the largest
// whole-number scale from 2x up with square pixels, else the largest 4:3 box
// that fits (smoothed unless exactly 1x), centred on black; it follows the
// page's size.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
  newContext,
  openGame,
  shot,
  useBrowser,
  waitFor,
  WEB_BUILD_DIR,
  WHITE,
} from './lib/harness.mjs';

const session = useBrowser();

const placement = (page) => page.evaluate(() => {
  const canvas = document.getElementById('screen');
  const box = canvas.getBoundingClientRect();
  return {
    x: box.x,
    y: box.y,
    width: box.width,
    height: box.height,
    rendering: getComputedStyle(canvas).imageRendering
  };
});

// Each row: the page's size in CSS pixels, device pixels per CSS pixel, and
// where the picture must go (CSS pixels).
const PLACES = [
  {view: [640, 480], ratio: 1, place: [0, 0, 640, 480], rendering: 'pixelated'},
  {view: [1400, 1000], ratio: 1, place: [60, 20, 1280, 960], rendering: 'pixelated'},
  {view: [2000, 1500], ratio: 1, place: [40, 30, 1920, 1440], rendering: 'pixelated'},
  {view: [800, 480], ratio: 1, place: [80, 0, 640, 480], rendering: 'pixelated'},
  {view: [1000, 700], ratio: 1, place: [33, 0, 933, 700], rendering: 'auto'},
  {view: [320, 400], ratio: 1, place: [0, 80, 320, 240], rendering: 'auto'},
  {view: [640, 480], ratio: 2, place: [0, 0, 640, 480], rendering: 'pixelated'},
  {view: [700, 500], ratio: 1.5, place: [16.67, 0, 666.67, 500], rendering: 'auto'},
];

for (const {view: [width, height], ratio, place, rendering} of PLACES) {
  test(
      `a page of ${width} x ${height} at ${ratio}x shows the picture at ${place.join(', ')}, ${
          rendering}`,
      async () => {
        const context = await newContext(
            session.browser, {viewport: {width, height}, deviceScaleFactor: ratio});
        const page = await context.newPage();
        await page.goto(session.server.url + 'index.html');
        await waitFor(
            page, 'the first frame',
            () => page.evaluate(() => window.Module?.zarnova?.firstFrameMs > 0), 20);
        const shown = await placement(page);
        // A device pixel's tolerance: CSS sizes of fractional scales round.
        for (const [name, expected, actual] of [
                 ['x', place[0], shown.x], ['y', place[1], shown.y],
                 ['width', place[2], shown.width], ['height', place[3], shown.height]]) {
          assert.ok(
              Math.abs(actual - expected) <= 1 / ratio, `${name} is ${actual}, not ${expected}`);
        }
        assert.equal(shown.rendering, rendering);
        await context.close();
      });
}

// The desktop's rule itself (door/picture_fit.h's fitPicture), as the build
// compiles it for the page: the box in device pixels of an output that size.
function fitPicture(outputWidth, outputHeight) {
  const module = new WebAssembly.Module(readFileSync(path.join(WEB_BUILD_DIR, 'picture_fit.wasm')));
  const fit = new WebAssembly.Instance(module, {}).exports;
  const [x, y, width, height, sharp] =
      new Int32Array(fit.memory.buffer, fit.fit_picture(outputWidth, outputHeight), 5);
  return {x, y, width, height, sharp: sharp !== 0};
}

test('the page shows the picture where fitPicture puts it in its device pixels', async () => {
  const ratio = 1.25;
  const context = await newContext(
      session.browser, {viewport: {width: 640, height: 480}, deviceScaleFactor: ratio});
  const page = await context.newPage();
  await page.goto(session.server.url + 'index.html');
  for (const [width, height] of [[1111, 999], [1537, 1153], [801, 600], [517, 640], [1024, 768]]) {
    await page.setViewportSize({width, height});
    const box = fitPicture(Math.floor(width * ratio), Math.floor(height * ratio));
    const expected = [box.x / ratio, box.y / ratio, box.width / ratio, box.height / ratio];
    const near = (shown) => [shown.x, shown.y, shown.width, shown.height].every(
        (value, i) => Math.abs(value - expected[i]) <= 1 / ratio);
    await waitFor(
        page, `the picture in ${width} x ${height}`, async () => near(await placement(page)));
    assert.equal((await placement(page)).rendering, box.sharp ? 'pixelated' : 'auto');
  }
  await context.close();
});

test('the picture follows the page to a new size', async () => {
  const {page} = await openGame(session.browser, session.server);
  assert.deepEqual(
      await placement(page), {x: 0, y: 0, width: 640, height: 480, rendering: 'pixelated'});
  await page.setViewportSize({width: 1400, height: 1000});
  await waitFor(page, 'the picture at 2x', async () => (await placement(page)).width === 1280);
  assert.deepEqual(
      await placement(page), {x: 60, y: 20, width: 1280, height: 960, rendering: 'pixelated'});
});

test('at 2x every game pixel is a sharp 2 x 2 square', async () => {
  const {page} =
      await openGame(session.browser, session.server, {viewport: {width: 1280, height: 960}});
  await waitFor(page, 'the title', async () => {
    const frame = await shot(page);
    return frame.width === 1280 && frame.count(536, 10, 208, 16, WHITE) >= 160;
  });
  // The title's first line, 13 characters at (268, 5) in the game's pixels.
  const frame = await shot(page);
  let white = 0;
  for (let y = 5; y < 13; y++) {
    for (let x = 268; x < 372; x++) {
      const corner = frame.rgb(2 * x, 2 * y);
      assert.ok(
          frame.rgb(2 * x + 1, 2 * y) === corner && frame.rgb(2 * x, 2 * y + 1) === corner &&
              frame.rgb(2 * x + 1, 2 * y + 1) === corner,
          `the pixel at (${x}, ${y}) is not a sharp square`);
      if (corner === WHITE) white++;
    }
  }
  assert.ok(white >= 40, 'the title line is not there');
});
