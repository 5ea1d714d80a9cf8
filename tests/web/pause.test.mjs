// Pausing in the page: the Pause key, the page losing the focus or being
// hidden, and a pad's middle button stop play on its last frame with the
// pause line, and suspend the sound; a key or button goes on.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {devices} from 'playwright-core';

import {
  canvasShot,
  ensurePlaying,
  hold,
  openGame,
  pauseShown,
  playing,
  sound,
  startPlaying,
  useBrowser,
  waitFor,
  waitForCanvas,
} from './lib/harness.mjs';
import {openGameWithPad} from './lib/pad.mjs';
import {touchscreen} from './lib/touch.mjs';

const session = useBrowser();

// The standard layout's middle button (Home, Guide) and south button.
const PAD_PAUSE = 16, PAD_A = 0;

const paused = pauseShown;

async function expectPausedAndStill(page, what) {
  await waitForCanvas(page, `the pause line after ${what}`, paused, 10);
  const first = await canvasShot(page);
  await page.waitForTimeout(700);
  const later = await canvasShot(page);
  assert.ok(later.pixels.equals(first.pixels), `the paused picture changed after ${what}`);
  assert.equal((await sound(page)).state, 'suspended', `the sound goes on after ${what}`);
}

async function expectRunning(page, what) {
  await waitForCanvas(page, `the game to go on after ${what}`, (frame) => !paused(frame), 10);
  const first = await canvasShot(page);
  await waitFor(
      page, `the picture to move after ${what}`,
      async () => !(await canvasShot(page)).pixels.equals(first.pixels), 5);
  await waitFor(
      page, `the sound to go on after ${what}`, async () => (await sound(page)).state === 'running',
      5);
}

test(
    'Pause, leaving the page and the pad\'s middle button pause play; a key or button goes on',
    async () => {
      const {page, pad, pageErrors} = await openGameWithPad(session.browser, session.server);
      await pad.plug(true);
      await startPlaying(page);
      await waitFor(page, 'the sound to run', async () => (await sound(page)).state === 'running');

      await hold(page, 'Pause');
      await expectPausedAndStill(page, 'the Pause key');
      await hold(page, 'Space');
      await expectRunning(page, 'Space');

      await page.evaluate(() => window.dispatchEvent(new Event('blur')));
      await expectPausedAndStill(page, 'the page lost the focus');
      await hold(page, 'ArrowLeft');
      await expectRunning(page, 'Left');

      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', {value: true, configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
        delete document.hidden;
      });
      await expectPausedAndStill(page, 'the page was hidden');
      await hold(page, 'KeyO');
      await expectRunning(page, 'O');

      await pad.tap(PAD_PAUSE);
      await expectPausedAndStill(page, 'the pad\'s middle button');
      await pad.tap(PAD_A);
      await expectRunning(page, 'the pad\'s A');
      assert.deepEqual(pageErrors, []);
    });

// Taps as short as a player's: each pauses play or ends the pause, whether
// or not the game looked at the pad while the button was down.
const TAP_MS = [60, 35, 25];
const TAPS_EACH = 3;

test('a pad\'s tap of any length pauses play, and ends the pause', async () => {
  const {page, pad, pageErrors} = await openGameWithPad(session.browser, session.server);
  await pad.plug(true);
  await startPlaying(page);
  for (const milliseconds of TAP_MS) {
    for (let tap = 0; tap < TAPS_EACH; tap++) {
      // A bomb may have ended the game meanwhile.
      await ensurePlaying(page);
      await pad.tap(PAD_PAUSE, milliseconds);
      await expectPausedAndStill(page, `a ${milliseconds} ms tap of the middle button`);
      await pad.tap(PAD_A, milliseconds);
      await expectRunning(page, `a ${milliseconds} ms tap of A`);
    }
  }
  assert.deepEqual(pageErrors, []);
});

// The canvas gives the focus to the button it is tapped: the page keeps it.
test('the full screen button on a phone switches without pausing play', async () => {
  const {page, pageErrors} =
      await openGame(session.browser, session.server, {device: devices['Pixel 7']});
  const fingers = await touchscreen(page);
  await fingers.tap('start');
  await waitForCanvas(page, 'play to begin (the status line)', playing);
  for (const way of ['into', 'out of']) {
    await fingers.tap('fullscreen');
    await page.waitForTimeout(500);
    assert.ok(!pauseShown(await canvasShot(page)), `going ${way} full screen paused play`);
  }
  assert.deepEqual(pageErrors, []);
});
