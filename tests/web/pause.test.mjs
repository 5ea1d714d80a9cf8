// Pausing in the page: the Pause key, the page losing the focus or being
// hidden, and a pad's middle button stop play on its last frame with the
// pause line, and suspend the sound; a key or button goes on.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
  canvasShot,
  hold,
  sound,
  startPlaying,
  useBrowser,
  waitFor,
  waitForCanvas,
  WHITE,
} from './lib/harness.mjs';
import {openGameWithPad} from './lib/pad.mjs';

const session = useBrowser();

// The line: 8-pixel characters centred on row 236. Only the Hungarian one
// (26 characters from column 216; the English one has 21 from 236) has
// anything in the columns 216 to 235.
const LINE_BOX = [200, 236, 240, 8];
const LINE_MIN_PIXELS = 150;
const HUNGARIAN_ONLY = [216, 236, 20, 8];
// The standard layout's middle button (Home, Guide) and south button.
const PAD_PAUSE = 16, PAD_A = 0;

const paused = (frame) => frame.count(...LINE_BOX, WHITE) >= LINE_MIN_PIXELS &&
    frame.count(...HUNGARIAN_ONLY, WHITE) > 0;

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
  await waitFor(page, `the picture to move after ${what}`,
                async () => !(await canvasShot(page)).pixels.equals(first.pixels), 5);
  await waitFor(page, `the sound to go on after ${what}`,
                async () => (await sound(page)).state === 'running', 5);
}

test('Pause, leaving the page and the pad\'s middle button pause play; a key or button goes on',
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
