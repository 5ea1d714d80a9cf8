// The title screen in the page: Hungarian first, English after L, and the
// keys that leave it (Enter to a game, Esc to the end of the game).
import assert from 'node:assert/strict';
import {after, afterEach, before, test} from 'node:test';

import {
  closeGames,
  hold,
  launchBrowser,
  openGame,
  shot,
  startServer,
  titleIsEnglish,
  titleShown,
  waitFor,
  within,
} from './lib/harness.mjs';

let server, browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
afterEach(closeGames);
after(async () => {
  await browser?.close();
  await server?.close();
});

test('the title reads Hungarian first and English after L, and L again turns it back', async () => {
  const {page, pageErrors} = await openGame(browser, server);
  await waitFor(page, 'the white title line', async () => titleShown(await shot(page)));
  assert.ok(
      !titleIsEnglish(await shot(page)), 'line 1 of the first title is not the Hungarian one');

  // The title flips its language in every frame L is held (each such frame
  // rests 10 ms), so one press may flip it an even number of times: presses
  // of growing length until the language has changed.
  const pressUntil = async (english) => {
    for (let tries = 0; tries < 30; tries++) {
      await hold(page, 'KeyL', 4 + (tries % 6) * 4);
      await page.waitForTimeout(100);
      if (titleIsEnglish(await shot(page)) === english) return true;
    }
    return false;
  };
  assert.ok(await pressUntil(true), 'the title never turned English');
  // It stays so while no key is held.
  for (let i = 0; i < 5; i++)
    assert.ok(titleIsEnglish(await shot(page)), 'the English title did not stay');
  assert.ok(await pressUntil(false), 'the title never turned Hungarian again');
  assert.deepEqual(pageErrors, []);
});

test('Esc on the title ends the game and the page says so', async () => {
  const {page, pageErrors} = await openGame(browser, server);
  await waitFor(page, 'the title', async () => titleShown(await shot(page)));
  await hold(page, 'Escape');
  const note = page.locator('#note');
  assert.ok(await within(page, 5, () => note.isVisible()), 'no note after Esc');
  assert.match(await note.textContent(), /game has ended/);
  // The game has stopped: no more frames are shown.
  const frames = await page.evaluate(() => window.Module.zarnova.framesShown);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.Module.zarnova.framesShown), frames);
  assert.deepEqual(pageErrors, []);
});
