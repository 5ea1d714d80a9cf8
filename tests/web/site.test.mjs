// The hosting folder (build-web/site): the page's files and their compressed
// copies, nothing else; icons drawn by the desktop's zarnova-gen-icon; a
// manifest and URLs that work from any sub-folder; the page's weight; and
// the service worker that keeps the page for play without the network and
// takes updated files on the next visit.
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import path from 'node:path';
import {test} from 'node:test';
import zlib from 'node:zlib';

import {
  canvasShot,
  launchBrowser,
  newContext,
  PAGE_DIR,
  startServer,
  titleShown,
  useBrowser,
  waitFor,
} from './lib/harness.mjs';
import {iconNatively, inTemporaryFolder} from './lib/native.mjs';
import {decodePng} from './lib/png.mjs';

const session = useBrowser();

// The page's files as the service worker lists them, and the worker itself.
async function pageFiles(folder = PAGE_DIR) {
  const worker = await fs.readFile(path.join(folder, 'sw.js'), 'utf8');
  const list = worker.match(/^const FILES = \[(.*)\];$/m);
  assert.ok(list, 'sw.js lists no files');
  return [...JSON.parse(`[${list[1].replaceAll('\'', '"')}]`), 'sw.js'];
}

async function filesUnder(folder) {
  const entries = await fs.readdir(folder, {recursive: true, withFileTypes: true});
  return entries.filter((entry) => entry.isFile())
      .map((entry) => path.relative(folder, path.join(entry.parentPath ?? entry.path, entry.name)))
      .sort();
}

const DECODERS = {
  '.gz': zlib.gunzipSync,
  '.br': zlib.brotliDecompressSync
};

test(
    'the hosting folder holds the page\'s files and their compressed copies, nothing else',
    async () => {
      const files = await pageFiles();
      for (const needed
               of ['index.html', 'page.js', 'zarnova.js', 'zarnova.wasm', 'foell.bmp',
                   'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'favicon.png'])
        assert.ok(files.includes(needed), `${needed} is not among the page's files`);
      const present = await filesUnder(PAGE_DIR);
      for (const file of files) assert.ok(present.includes(file), `${file} is missing`);
      let compressedCopies = 0;
      for (const name of present) {
        const suffix = path.extname(name);
        if (files.includes(name)) continue;
        const original = name.slice(0, -suffix.length);
        assert.ok(
            DECODERS[suffix] && files.includes(original), `${name} is not a file of the page`);
        // A copy is the file itself, and worth sending: a tenth smaller at least.
        const bytes = await fs.readFile(path.join(PAGE_DIR, original));
        const copy = await fs.readFile(path.join(PAGE_DIR, name));
        assert.ok(DECODERS[suffix](copy).equals(bytes), `${name} is not ${original} compressed`);
        assert.ok(copy.length * 10 <= bytes.length * 9, `${name} saves too little`);
        compressedCopies++;
      }
      for (const large of ['zarnova.wasm', 'zarnova.js', 'foell.bmp'])
        assert.ok(present.includes(`${large}.gz`), `${large} has no compressed copy`);
      assert.ok(compressedCopies > 0);
    });

test('the icons are the ones zarnova-gen-icon draws from the game\'s sprites', async () => {
  for (const [file, size] of [['icon-192.png', 192], ['icon-512.png', 512], ['favicon.png', 32]]) {
    const shipped = decodePng(await fs.readFile(path.join(PAGE_DIR, file)));
    const drawn = decodePng(await iconNatively(size));
    assert.equal(shipped.width, size, file);
    assert.equal(shipped.height, size, file);
    assert.ok(
        shipped.pixels.equals(drawn.pixels), `${file} is not zarnova-gen-icon's ${size} px icon`);
  }
});

test(
    'the manifest and the page name their files by relative URLs, the icons at their sizes',
    async () => {
      const manifest =
          JSON.parse(await fs.readFile(path.join(PAGE_DIR, 'manifest.webmanifest'), 'utf8'));
      const relative = (url) => !/^([a-z]+:|\/)/i.test(url);
      assert.equal(manifest.name, 'ZARNOVA');
      assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
      for (const url of [manifest.start_url, manifest.scope])
        assert.ok(relative(url), `${url} is not relative`);
      const sizes = [];
      for (const icon of manifest.icons) {
        assert.ok(relative(icon.src));
        const {width, height} = decodePng(await fs.readFile(path.join(PAGE_DIR, icon.src)));
        assert.equal(icon.sizes, `${width}x${height}`);
        sizes.push(width);
      }
      assert.deepEqual(sizes.sort((a, b) => a - b), [192, 512]);
      const html = await fs.readFile(path.join(PAGE_DIR, 'index.html'), 'utf8');
      const urls = [...html.matchAll(/\b(?:src|href)="([^"]*)"/g)].map((found) => found[1]);
      assert.ok(urls.length >= 5);
      for (const url of urls) assert.ok(relative(url), `index.html names ${url}`);
    });

// A first visit: the page up to the title, and the service worker keeping
// every file (which the browser then holds already).
test(
    'a first visit weighs under 1 MB, under 400 KB compressed, the files kept for offline ' +
        'play included',
    async () => {
      session.server.served.length = 0;
      const context = await newContext(
          session.browser, {viewport: {width: 640, height: 480}, serviceWorkers: 'allow'});
      const page = await context.newPage();
      await page.goto(session.server.url + 'index.html');
      await waitFor(page, 'the title', async () => titleShown(await canvasShot(page)), 20);
      await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
      await context.close();
      const served = session.server.served;
      const files = await pageFiles();
      for (const {name} of served) assert.ok(files.includes(name.slice(1)), `${name} was served`);
      for (const file of files) {
        assert.ok(served.some(({name}) => name === '/' + file), `${file} was not fetched`);
      }
      const raw = served.reduce((sum, file) => sum + file.bytes, 0);
      const sent = served.reduce((sum, file) => sum + file.sent, 0);
      assert.ok(raw < 1024 * 1024, `${raw} bytes`);
      assert.ok(sent < 400 * 1024, `${sent} bytes sent`);
    });

// A page from a copy of the hosting folder, served from a sub-folder of a
// site as a portal serves it, in a browser whose service workers run. The
// network goes when the site's server stops.
test(
    'from a sub-folder, the service worker keeps the page for play without the network, and ' +
        'updated files replace the kept ones on the next visit',
    () => inTemporaryFolder(async (copy) => {
      await fs.cp(PAGE_DIR, copy, {recursive: true});
      const server = await startServer(copy, {folder: '/games/zarnova/'});
      const {url} = server;
      const browser = await launchBrowser();
      try {
        const context = await newContext(browser, {serviceWorkers: 'allow'});
        const page = await context.newPage();
        const opens = async (address, what) => {
          await page.goto(address);
          await waitFor(page, what, async () => titleShown(await canvasShot(page)), 20);
        };
        const keptVersions = () => page.evaluate(async () => (await caches.keys()).sort());
        const marked = () =>
            page.evaluate(() => !!document.querySelector('meta[name=zarnova-build]'));
        await opens(url + 'index.html', 'the title');
        const scope = await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
        assert.equal(scope, url);
        const [first, ...others] = await keptVersions();
        assert.deepEqual(others, []);

        // A new build: a changed page and, with it, a new worker.
        const marker = '<meta name="zarnova-build" content="2">';
        const html = await fs.readFile(path.join(copy, 'index.html'), 'utf8');
        await fs.writeFile(
            path.join(copy, 'index.html'), html.replace('<title>', marker + '<title>'));
        const worker = await fs.readFile(path.join(copy, 'sw.js'), 'utf8');
        await fs.writeFile(
            path.join(copy, 'sw.js'),
            worker.replace(/const VERSION = '[^']*'/, 'const VERSION = \'2\''));
        for (const file of ['index.html', 'sw.js']) {
          for (const suffix of Object.keys(DECODERS))
            await fs.rm(path.join(copy, file + suffix), {force: true});
        }
        // The browser looks for a new build when the page is visited, but
        // not twice within a minute or so; DevTools' "update on reload"
        // makes it look at once, at the next visit.
        const devtools = await context.newCDPSession(page);
        await devtools.send('ServiceWorker.enable');
        await devtools.send(
            'ServiceWorker.setForceUpdateOnPageLoad', {forceUpdateOnPageLoad: true});
        await opens(url + 'index.html', 'the title, the new build found');
        await waitFor(page, 'the new files kept in place of the old', async () => {
          const versions = await keptVersions();
          return versions.length === 1 && versions[0] !== first;
        });
        await devtools.send(
            'ServiceWorker.setForceUpdateOnPageLoad', {forceUpdateOnPageLoad: false});

        // Without the network: the new build, from its folder, whatever the query.
        await server.close();
        for (const address of [url + 'index.html', url, url + 'index.html?record']) {
          await opens(address, `${address} without the network`);
          assert.ok(await marked(), `${address} is not the new build`);
        }
      } finally {
        await browser.close();
        await server.close();
      }
    }));

// A server whose foell.bmp never ends: it claims 10 GB, or no size at all,
// and sends parts as fast as they are taken, up to ENDLESS_BYTES.
const ENDLESS_BYTES = 1024 * 1024 * 1024;
// The most the page and the worker may read of it, each: the page's limit,
// with room for what the sockets and the browser's buffers take in before
// either gives up (about 50 MiB seen).
const FILE_LIMIT_BYTES = 64 * 1024 * 1024;
const SOCKET_SLACK_BYTES = 128 * 1024 * 1024;
const ENDLESS = [
  {how: 'claiming 10 GB', headers: {'content-length': String(10 * 1024 ** 3)}},
  {how: 'claiming no size', headers: {}},
];

for (const {how, headers} of ENDLESS) {
  test(
      `a foell.bmp ${how} is refused by the page and the service worker alike, and the ` +
          'failed install leaves no cache',
      async () => {
        let sent = 0;
        const answers = {
          'foell.bmp': (request, response) => {
            response.writeHead(200, {'content-type': 'image/bmp', ...headers});
            const part = Buffer.alloc(1024 * 1024);
            let mine = 0;
            const more = () => {
              while (mine < ENDLESS_BYTES && !response.destroyed) {
                mine += part.length;
                sent += part.length;
                if (!response.write(part)) {
                  response.once('drain', more);
                  return;
                }
              }
              response.destroy();
            };
            more();
          },
        };
        const server = await startServer(PAGE_DIR, {answers});
        const context = await newContext(
            session.browser, {viewport: {width: 640, height: 480}, serviceWorkers: 'allow'});
        try {
          const page = await context.newPage();
          // The registration the page makes, for the test to follow.
          await page.addInitScript(() => {
            const worker = navigator.serviceWorker;
            const register = worker.register.bind(worker);
            worker.register = (...how) => (window.workerRegistered = register(...how));
          });
          await page.goto(server.url + 'index.html');
          await waitFor(page, 'the title', async () => titleShown(await canvasShot(page)), 20);
          await waitFor(
              page, 'the worker\'s install to end', () => page.evaluate(async () => {
                const registration = await window.workerRegistered;
                return registration !== undefined && registration.installing === null;
              }),
              60);
          const kept =
              await page.evaluate(async () => ({
                                    active: (await window.workerRegistered).active !== null,
                                    caches: await caches.keys(),
                                  }));
          assert.deepEqual(kept, {active: false, caches: []});
          assert.ok(
              sent <= 2 * FILE_LIMIT_BYTES + SOCKET_SLACK_BYTES,
              `${sent} bytes of foell.bmp were sent`);
        } finally {
          await context.close();
          await server.close();
        }
      });
}
