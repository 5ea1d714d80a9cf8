// The page before the game: the start screen shows the loading, then how to
// play until the player's first press; a load that cannot go on (a missing
// or broken file, a server that stalls, no WebAssembly, a page opened as a
// file) is said on the page in one readable line.
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import path from 'node:path';
import {test} from 'node:test';

import {
  canvasShot,
  newContext,
  openGame,
  PAGE_DIR,
  titleShown,
  useBrowser,
  waitFor,
  within,
} from './lib/harness.mjs';

const session = useBrowser();

const startLine = (page) => page.locator('#start-line').textContent();
const startShown = (page) => page.locator('#start').isVisible();

test(
    'the start screen shows the game loading, then the keys, pad and touch buttons until the ' +
        'first key; the title plays behind it',
    async () => {
      const context = await newContext(session.browser, {viewport: {width: 800, height: 600}});
      const page = await context.newPage();
      // The game's file comes slowly, as over a slow line.
      await page.route(session.server.url + 'zarnova.wasm', async (route) => {
        await new Promise((resolve) => setTimeout(resolve, 1500));
        await route.continue();
      });
      await page.goto(session.server.url + 'index.html');
      assert.match(await startLine(page), /^Loading/);
      assert.ok(await startShown(page), 'nothing is said while the game loads');
      await waitFor(
          page, 'the first frame',
          () => page.evaluate(() => window.Module?.zarnova?.firstFrameMs > 0), 20);
      assert.equal(await startLine(page), 'Click, tap or press a key to play.');
      const help = await page.locator('#start-help').textContent();
      for (const words
               of [/Enter start/, /Esc back/, /Ctrl or Space fire/, /Alt\+Enter full screen/,
                   /A or X fire/, /D-pad or left stick move/, /buttons around the picture/])
        assert.match(help, words);
      await waitFor(page, 'the title', async () => titleShown(await canvasShot(page)));
      await page.keyboard.press('ShiftLeft');
      await waitFor(page, 'the start screen to go', async () => !(await startShown(page)));
      assert.ok(titleShown(await canvasShot(page)), 'a key the title does not read left it');
      await context.close();
    });

test('a click lets the start screen go and gives the game the keyboard', async () => {
  const {page} = await openGame(session.browser, session.server);
  assert.ok(await startShown(page));
  await page.evaluate(() => document.activeElement.blur());
  await page.mouse.click(320, 100);
  await waitFor(page, 'the start screen to go', async () => !(await startShown(page)));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
});

// Each row: what goes wrong, and what the page must say.
const FAILURES = [
  {
    what: 'zarnova.wasm is missing',
    prepare: (page, url) =>
        page.route(url + 'zarnova.wasm', (route) => route.fulfill({status: 404})),
    line: /^ZARNOVA cannot start: cannot load zarnova\.wasm: HTTP 404\b/,
  },
  {
    what: 'zarnova.wasm is not WebAssembly',
    prepare: (page, url) => page.route(
        url + 'zarnova.wasm',
        (route) => route.fulfill({body: 'a page of text', contentType: 'application/wasm'})),
    line: /^ZARNOVA cannot start: cannot load zarnova\.wasm: .*WebAssembly/,
  },
  {
    what: 'zarnova.js is missing',
    prepare: (page, url) => page.route(url + 'zarnova.js', (route) => route.fulfill({status: 404})),
    line: /^ZARNOVA cannot start: cannot load zarnova\.js\b/,
  },
  {
    what: 'zarnova.js is garbage',
    prepare: (page, url) => page.route(
        url + 'zarnova.js',
        (route) => route.fulfill({body: 'not a script } at all', contentType: 'text/javascript'})),
    line: /^ZARNOVA cannot start: cannot load zarnova\.js: it is broken \(.*SyntaxError/,
  },
  {
    what: 'zarnova.js is cut short',
    prepare: async (page, url) => {
      const whole = await fs.readFile(path.join(PAGE_DIR, 'zarnova.js'));
      await page.route(
          url + 'zarnova.js',
          (route) =>
              route.fulfill({body: whole.subarray(0, 30000), contentType: 'text/javascript'}));
    },
    line: /^ZARNOVA cannot start: cannot load zarnova\.js: it is broken \(.*SyntaxError/,
  },
  {
    what: 'zarnova.js runs without starting the game',
    prepare: (page, url) => page.route(
        url + 'zarnova.js',
        (route) =>
            route.fulfill({body: 'var someOtherScript = 1;', contentType: 'text/javascript'})),
    line: /^ZARNOVA cannot start: cannot load zarnova\.js: it does not start the game\.$/,
  },
  {
    what: 'the server never sends zarnova.js',
    prepare: (page, url) => page.route(url + 'zarnova.js', () => {}),
    line: /^ZARNOVA cannot start: cannot load zarnova\.js: the server sent nothing for 10 s\.$/,
    seconds: 20,
  },
  {
    what: 'the browser has no WebAssembly',
    prepare: (page) => page.addInitScript(() => {
      delete window.WebAssembly;
    }),
    line: /^ZARNOVA cannot start: this browser cannot run WebAssembly/,
  },
  {
    what: 'the server never sends zarnova.wasm',
    prepare: (page, url) => page.route(url + 'zarnova.wasm', () => {}),
    line: /^ZARNOVA cannot start: cannot load zarnova\.wasm: the server sent nothing for 10 s\.$/,
    seconds: 20,
  },
];

for (const {what, prepare, line, seconds = 10} of FAILURES) {
  test(`when ${what}, the page says so in one line`, async () => {
    const context = await newContext(session.browser, {viewport: {width: 640, height: 480}});
    const page = await context.newPage();
    await prepare(page, session.server.url);
    await page.goto(session.server.url + 'index.html');
    const said = await within(page, seconds, async () => line.test(await startLine(page)));
    assert.ok(said, `the page says "${await startLine(page)}"`);
    assert.ok(await startShown(page));
    assert.equal(await page.locator('#start').getAttribute('role'), 'alert');
    const text = await startLine(page);
    assert.ok(!text.includes('\n') && text.length < 160, `not one readable line: ${text}`);
    await context.close();
  });
}

test('a page opened as a file says it must be served', async () => {
  const context = await newContext(session.browser, {viewport: {width: 640, height: 480}});
  const page = await context.newPage();
  await page.goto('file://' + path.join(PAGE_DIR, 'index.html'));
  assert.match(await startLine(page), /^ZARNOVA cannot start: a page opened as a file cannot load/);
  await context.close();
});
