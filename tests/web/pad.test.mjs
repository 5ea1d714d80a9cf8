// A game pad in the page, through the Gamepad API (navigator.getGamepads,
// scripted here as a pad of the standard layout that the test plugs in,
// presses and pulls out): the desktop's mapping (Start, Back, the D-pad and
// the stick beyond half travel, A and X to fire), pads plugged in or pulled
// out at any time, and the touch buttons out of the way while one is in.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {devices} from 'playwright-core';

import {
  BLUE,
  cannonGoes,
  cannonPlace,
  DIGIT_BOX,
  hitWithin,
  playing,
  titleShown,
  useBrowser,
  waitFor,
  waitForCanvas,
  waitForSight,
  watchCannon,
} from './lib/harness.mjs';
import {demoRuns, KEY_BITS, verifyRecording} from './lib/native.mjs';
import {openGameWithPad} from './lib/pad.mjs';

const session = useBrowser();

// The standard layout's buttons the game reads.
const A = 0, X = 2, BACK = 8, START = 9, LEFT = 14, RIGHT = 15;

async function openWithPad(options = {}) {
  return openGameWithPad(session.browser, session.server, options);
}


// Each row: what is held on the pad, and the way the cannon must go.
const MOVES = [
  {what: 'the D-pad\'s right', hold: (pad, on) => pad.button(RIGHT, on), sign: +1},
  {what: 'the D-pad\'s left', hold: (pad, on) => pad.button(LEFT, on), sign: -1},
  {what: 'the stick pushed right', hold: (pad, on) => pad.stick(on ? 0.9 : 0), sign: +1},
  {what: 'the stick pushed left', hold: (pad, on) => pad.stick(on ? -0.9 : 0), sign: -1},
];

test(
    'a pad starts a game with Start, moves with the D-pad and the stick, fires with A and X, ' +
        'and Back returns to the title; the recorded game replays natively',
    async () => {
      const {page, pad, pageErrors} = await openWithPad({query: '?record'});
      await waitForCanvas(page, 'the title', titleShown);
      await pad.plug(true);
      await pad.tap(START);
      await waitForSight(page, 'the countdown\'s blue 3', DIGIT_BOX, BLUE);
      await waitForCanvas(page, 'play to begin (the status line)', playing);

      for (const {what, hold, sign} of MOVES) {
        const startX = await cannonPlace(page);
        await hold(pad, true);
        const moved = await cannonGoes(page, startX, sign);
        await hold(pad, false);
        assert.ok(moved, `${what} did not move the cannon 40 pixels from ${startX}`);
      }

      // A stick a little off centre moves nothing.
      await pad.stick(0.4);
      await page.waitForTimeout(50);
      const resting = await watchCannon(page, 400);
      await pad.stick(0);
      if (!resting.vanished)
        assert.equal(resting.places.length, 1, 'a stick at 0.4 moved the cannon');

      for (const button of [A, X]) {
        await pad.button(button, true);
        const hit = await hitWithin(page, 12);
        await pad.button(button, false);
        assert.ok(hit, `button ${button} held did not shoot an alien`);
      }

      await pad.tap(BACK);
      await waitForCanvas(page, 'the title after Back', titleShown);
      await pad.tap(BACK);
      await waitFor(page, 'the end of the game', () => page.locator('#note').isVisible());
      // Any button plays again.
      await pad.tap(A);
      await waitFor(
          page, 'a second run', () => page.evaluate(() => window.Module.zarnova.runs === 2));

      const {bytes: recording, native} = await verifyRecording(page);
      assert.ok(native.hash, `zarnova-demo verify said: ${native.said}`);
      const read = demoRuns(recording).reduce((bits, run) => bits | run.held, 0);
      for (const key of ['enter', 'esc', 'left', 'right', 'space'])
        assert.ok(read & KEY_BITS[key], `the game never read ${key} from the pad`);
      assert.deepEqual(pageErrors, []);
    });

test(
    'a pad pulled out lets go of what it held; one plugged into a phone hides the touch buttons',
    async () => {
      const {page, pad} = await openWithPad({device: devices['Pixel 7']});
      const controls = page.locator('#controls');
      assert.ok(await controls.isVisible(), 'no touch buttons on a phone');
      // Above the buttons the picture sits at the top; alone, in the middle.
      const pictureTop = () => page.locator('#screen').evaluate((canvas) => canvas.offsetTop);
      assert.equal(await pictureTop(), 0);
      await pad.plug(true);
      await waitFor(page, 'the touch buttons to go', () => controls.isHidden());
      assert.ok(await pictureTop() > 200, 'the picture did not take the whole view');

      await pad.tap(START);
      await waitForCanvas(page, 'play to begin (the status line)', playing);
      await pad.button(RIGHT, true);
      assert.ok(
          await cannonGoes(page, await cannonPlace(page), +1), 'the D-pad did not move the cannon');
      // Pulled out with the D-pad still held.
      await pad.plug(false);
      await waitFor(page, 'the touch buttons to come back', () => controls.isVisible());
      await page.waitForTimeout(50);
      const after = await watchCannon(page, 400);
      if (!after.vanished) assert.equal(after.places.length, 1, 'the cannon went on moving');
    });
