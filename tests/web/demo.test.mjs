// The proof that the page plays the desktop's game: every golden demo (and
// the two of tests/fixtures/web-demos) replayed in the page
// (index.html?demo=PATH) ends with the passes and final state hash that
// `zarnova-demo verify` reports natively, and shows the last frame that
// zarnova-sim shows after the same demo. Damaged or missing demo files are
// refused with a reason.
//
// tests/fixtures/web-demos/README.md says what those two show and how they
// were made.
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {launchBrowser, newContext, shot, startServer, waitFor} from './lib/harness.mjs';
import {inTemporaryFolder, lastFrameNatively, ROOT, verifyNatively} from './lib/native.mjs';

const DEMO_DIRS = process.env.ZARNOVA_GOLDEN_DIR ?
    [process.env.ZARNOVA_GOLDEN_DIR] :
    [path.join(ROOT, 'tests/golden'), path.join(ROOT, 'tests/fixtures/web-demos')];
const DEMO_MAGIC = 'ZARNDEMO';
// A long demo replays in some seconds; a loaded machine takes longer.
const REPLAY_SECONDS = 300;

// Every file under the demo folders that opens like a demo file.
async function goldenDemos() {
  const entries = [];
  for (const dir of DEMO_DIRS) {
    entries.push(...await fs.readdir(dir, {recursive: true, withFileTypes: true}).catch(() => []));
  }
  const demos = [];
  for (const entry of entries) {
    if (!entry.isFile()) continue;
    const file = path.join(entry.parentPath ?? entry.path, entry.name);
    const head = Buffer.alloc(DEMO_MAGIC.length);
    const handle = await fs.open(file);
    await handle.read(head, 0, head.length, 0);
    await handle.close();
    if (head.toString('latin1') === DEMO_MAGIC) demos.push(file);
  }
  return demos.sort();
}

// A demo file larger than any demo may be: the server says so in advance.
const HUGE_BYTES = 64 * 1024 * 1024 + 1;
// The server's answers for the demo links that must be refused: one sends the
// page to another site, one never answers, one is too large.
const elsewhereAsked = [];
const answers = {
  // The other site's file, which must never be asked for.
  'away.zdm': (request, response) => {
    elsewhereAsked.push(request.headers.host);
    response.writeHead(404);
    response.end();
  },
  'golden/away.zdm': (request, response) => {
    response.writeHead(302, {location: server.url.replace('127.0.0.1', 'localhost') + 'away.zdm'});
    response.end();
  },
  'golden/stalled.zdm': () => {},
  'golden/huge.zdm': (request, response) => {
    response.writeHead(200, {'content-length': HUGE_BYTES});
    response.write(DEMO_MAGIC);
  },
};

let server, browser;
before(async () => {
  server = await startServer(undefined, {answers});
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// Opens index.html?demo=DEMO in a fresh page (after `prepare` has seen the
// page) and waits for what the replay came to.
// Its console lines are collected.
async function replayDemo(demo, prepare = async () => {}, seconds = REPLAY_SECONDS) {
  const context = await newContext(browser, {viewport: {width: 640, height: 480}});
  const page = await context.newPage();
  const consoleLines = [];
  page.on('console', (message) => consoleLines.push(message.text()));
  await prepare(page);
  await page.goto(`${server.url}index.html?demo=${encodeURIComponent(demo)}`);
  await waitFor(
      page, `the replay of ${JSON.stringify(demo)}`,
      () => page.evaluate(() => window.zarnovaDemoResult !== undefined), seconds);
  return {page, context, consoleLines, result: await page.evaluate(() => window.zarnovaDemoResult)};
}

// Replays `body` (the bytes of a demo file) as golden/NAME in a fresh page.
function replayInPage(name, body) {
  const route = `golden/${name}`;
  return replayDemo(
      route,
      (page) => page.route(
          server.url + route, (request) => request.fulfill(body ? {body} : {status: 404})));
}

test(
    'every golden demo replays in the page to the desktop\'s passes, hash and last frame',
    async (t) => {
      const demos = await goldenDemos();
      assert.ok(demos.length > 0, `no demo files in ${DEMO_DIRS.join(' or ')}`);
      for (const file of demos) {
        await t.test(path.relative(ROOT, file), async () => {
          const native = await verifyNatively(file);
          assert.ok(native.hash, `zarnova-demo verify said: ${native.said}`);
          const {page, context, result} =
              await replayInPage(path.basename(file), await fs.readFile(file));
          assert.deepEqual(result, native);
          const expected = await lastFrameNatively(file, native.passes);
          // The page's line under the picture covers its foot in so small a view.
          await page.evaluate(() => {
            document.getElementById('note').hidden = true;
          });
          const shown = await shot(page);
          let differing = 0;
          for (let y = 0; y < expected.height; y++) {
            for (let x = 0; x < expected.width; x++)
              if (shown.rgb(x, y) !== expected.rgb[y * expected.width + x]) differing++;
          }
          assert.equal(
              differing, 0, `${differing} pixels of the last frame differ from zarnova-sim's`);
          await context.close();
        });
      }
    });

// Each row: a file that is not a demo, and what the page must say of it.
const NOT_DEMOS = [
  {name: 'missing.zdemo', body: null, reason: /HTTP 404/},
  {name: 'text.zdemo', body: Buffer.from('not a demo at all, just words'), reason: /./},
  {name: 'cut.zdemo', body: Buffer.from(DEMO_MAGIC + '\u0001'), reason: /./},
];

// ?demo= names a file of the page's own site: a link must not make the page
// fetch from elsewhere, neither at once nor through a redirect of the page's
// own server. (localhost is another origin than 127.0.0.1, though the same
// server answers both.)
const ELSEWHERE = [
  {
    how: 'named at once',
    demo: () => server.url.replace('127.0.0.1', 'localhost') + 'away.zdm',
    reason: 'not a file of this page\'s site'
  },
  {
    how: 'through a redirect',
    demo: () => 'golden/away.zdm',
    reason: 'the server sends it elsewhere, and the page reads only files of its own site, ' +
        'never following a redirect'
  },
];

for (const {how, demo, reason} of ELSEWHERE) {
  test(`a demo on another site, ${how}, is refused without being fetched`, async () => {
    elsewhereAsked.length = 0;
    const {context, result} = await replayDemo(demo());
    assert.deepEqual(result, {error: `zarnova: cannot replay ${demo()}: ${reason}`});
    assert.deepEqual(elsewhereAsked, [], 'the page asked the other site');
    await context.close();
  });
}

// Each row: a ?demo= link that names no file to replay, and the one line
// that refuses it, its line breaks shown as zarnova-demo shows them.
const BAD_LINKS = [
  {
    how: 'naming a file with a line break',
    demo: 'golden/wave\n2.zdm',
    line: 'zarnova: cannot replay golden/wave\\x0A2.zdm: the name holds a control character, ' +
        'which no file of the site has',
  },
  {
    how: 'naming another site with a line break in its port',
    demo: 'http://127.0.0.1:18\n303/wave.zdm',
    line: 'zarnova: cannot replay http://127.0.0.1:18\\x0A303/wave.zdm: the name holds a ' +
        'control character, which no file of the site has',
  },
  {
    how: 'naming nothing',
    demo: '',
    line: 'zarnova: cannot replay a demo: ?demo= names no demo file (index.html?demo=PATH)',
  },
];

for (const {how, demo, line} of BAD_LINKS) {
  test(`a demo link ${how} is refused in one line, on the page and in the console`, async () => {
    const {page, context, consoleLines, result} = await replayDemo(demo, undefined, 20);
    assert.deepEqual(result, {error: line});
    assert.deepEqual(consoleLines.filter((said) => said.includes('cannot replay')), [line]);
    assert.equal(await page.locator('#note').textContent(), line);
    assert.ok(await page.locator('#note').isVisible(), 'the refusal is not on the page');
    await context.close();
  });
}

test('a demo whose server never answers is given up on, with a reason', async () => {
  const {context, result} = await replayDemo('golden/stalled.zdm');
  assert.deepEqual(
      result,
      {error: 'zarnova: cannot replay golden/stalled.zdm: the server sent nothing for 10 s'});
  await context.close();
});

test('a demo larger than any is refused as the desktop refuses it', async () => {
  const {context, result} = await replayDemo('golden/huge.zdm');
  await context.close();
  // The desktop's reader on a file of that size (sparse: it takes no room).
  const desktop = await inTemporaryFolder(async (folder) => {
    const file = path.join(folder, 'huge.zdm');
    await fs.writeFile(file, DEMO_MAGIC);
    await fs.truncate(file, HUGE_BYTES);
    return (await verifyNatively(file)).said.trim().replace(`zarnova-demo: ${file}: `, '');
  });
  assert.equal(desktop, `larger than any demo (${HUGE_BYTES} bytes)`);
  assert.deepEqual(result, {error: `zarnova: cannot replay golden/huge.zdm: ${desktop}`});
});

for (const {name, body, reason} of NOT_DEMOS) {
  test(`${name} is refused with one line naming it`, async () => {
    const {context, result} = await replayInPage(name, body);
    assert.deepEqual(Object.keys(result), ['error']);
    assert.ok(result.error.startsWith(`zarnova: cannot replay golden/${name}: `), result.error);
    assert.match(result.error.slice(`zarnova: cannot replay golden/${name}: `.length), reason);
    await context.close();
  });
}
