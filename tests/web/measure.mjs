// Measures the page (not a test): the worst play frame's update and draw in
// the page beside the native benchmark's, what the page adds to show a frame,
// the page's weight (every file served until the title runs, as they are and
// as sent compressed from the hosting folder's copies) and the time from
// navigation to the first title frame in a fresh headless Chromium.
//
//   cmake --build build --target zarnova-bench        (the native benchmark)
//   ./web.sh --build-only && cmake --build build-web --target zarnova-bench
//   (the page from build-web/site/, the benchmark from build-web/bench/)
//   node tests/web/measure.mjs [cold starts, 7] [benchmark rounds, 3]
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {launchBrowser, PAGE_DIR, startServer, waitFor, WEB_BUILD_DIR} from './lib/harness.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const NATIVE_BENCH = process.env.ZARNOVA_NATIVE_BENCH ?? path.join(ROOT, 'build/zarnova-bench');
const RUNS = Number(process.argv[2] ?? 7);
const BENCH_ROUNDS = Number(process.argv[3] ?? 3);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The native benchmark's last lines: "floor (...) = X us", "worst play frame = Y us".
function nativeFigures() {
  const output = execFileSync(
                     NATIVE_BENCH,
                     [
                       '--benchmark_filter=BM_Floor$|BM_WorstPlayFrame$',
                       '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true'
                     ],
                     {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']})
                     .replace(/\x1b\[[0-9;]*m/g, '');  // the console reporter's colours
  const figure = (label) =>
      Number(output.match(new RegExp(`^${label}[^=]*= ([0-9.]+) us`, 'm'))[1]);
  return {floorUs: figure('floor'), worstPlayFrameUs: figure('worst play frame')};
}

async function pageBench(server) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.goto(server.url + 'bench.html');
    await waitFor(
        page, 'the benchmark', () => page.evaluate(() => window.zarnovaBench !== undefined), 300);
    return await page.evaluate(() => window.zarnovaBench);
  } finally {
    await browser.close();
  }
}

// One cold start: a new browser, a new profile, the page from nothing.
async function coldStart(server) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({viewport: {width: 640, height: 480}});
    server.served.length = 0;
    await page.goto(server.url + 'index.html');
    await waitFor(
        page, 'the first frame',
        () => page.evaluate(() => window.Module?.zarnova?.firstFrameMs > 0), 30);
    const firstFrameMs = await page.evaluate(() => window.Module.zarnova.firstFrameMs);
    // Anything loaded late counts too: the service worker keeps every file.
    await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
    await page.waitForTimeout(500);
    const bytes = server.served.reduce((sum, file) => sum + file.bytes, 0);
    const sent = server.served.reduce((sum, file) => sum + file.sent, 0);
    return {
      firstFrameMs,
      bytes,
      sent,
      files: server.served.map((file) => `${file.name} ${file.bytes} (sent ${file.sent})`),
    };
  } finally {
    await browser.close();
  }
}

const server = await startServer(PAGE_DIR);
// The benchmark's page is built beside the hosting folder, not in it.
const benchServer = await startServer(path.join(WEB_BUILD_DIR, 'bench'), {page: 'bench.html'});
try {
  // The benchmarks in turns, native then page, so that both meet the
  // machine's load alike; the medians of the rounds are reported.
  const natives = [];
  const pages = [];
  for (let round = 0; round < BENCH_ROUNDS; round++) {
    natives.push(nativeFigures());
    pages.push(await pageBench(benchServer));
  }
  const of = (runs, key) => median(runs.map((run) => run[key]));
  const native = {
    worstPlayFrameUs: of(natives, 'worstPlayFrameUs'),
    floorUs: of(natives, 'floorUs')
  };
  const page = {
    worstPlayFrameUs: of(pages, 'worstPlayFrameUs'),
    worstPlayFrameMaxUs: of(pages, 'worstPlayFrameMaxUs'),
    floorUs: of(pages, 'floorUs'),
    showFrameUs: of(pages, 'showFrameUs'),
  };
  const starts = [];
  for (let i = 0; i < RUNS; i++) starts.push(await coldStart(server));
  const ratio = page.worstPlayFrameUs / native.worstPlayFrameUs;
  const us = (value) => `${value.toFixed(1)} us`;
  console.log(`worst play frame, update and draw (median of ${BENCH_ROUNDS} rounds): page ${
      us(page.worstPlayFrameUs)} (largest batch ${us(page.worstPlayFrameMaxUs)}), native ${
      us(native.worstPlayFrameUs)}, page / native = ${ratio.toFixed(2)}`);
  console.log(`  rounds, page / native: ${
      pages.map((run, i) => (run.worstPlayFrameUs / natives[i].worstPlayFrameUs).toFixed(2))
          .join(' ')}`);
  console.log(`floor (clear + copy): page ${us(page.floorUs)}, native ${us(native.floorUs)}`);
  console.log(`showing a frame on the canvas: ${us(page.showFrameUs)}`);
  console.log(`page weight: ${starts[0].bytes} bytes in ${starts[0].files.length} files, ${
      starts[0].sent} bytes sent compressed`);
  for (const file of starts[0].files) console.log(`  ${file}`);
  const firsts = starts.map((start) => Math.round(start.firstFrameMs));
  console.log(`navigation to the first title frame, ${RUNS} cold starts: ${
      firsts.join(' ')} ms, median ${median(firsts)} ms`);
} finally {
  await server.close();
  await benchServer.close();
}
