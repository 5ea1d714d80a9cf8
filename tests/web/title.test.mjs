// The title screen in the page: Hungarian first, English after L, and the
// keys that leave it (Enter to a game, Esc to the end of the game).
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
  hold,
  openGame,
  shot,
  titleIsEnglish,
  titleShown,
  useBrowser,
  waitFor,
  within,
} from './lib/harness.mjs';

const session = useBrowser();

test('the title reads Hungarian first and English after L, and L again turns it back', async () => {
  const {page, pageErrors} = await openGame(session.browser, session.server);
  await waitFor(page, 'the white title line', async () => titleShown(await shot(page)));
  assert.ok(
      !titleIsEnglish(await shot(page)), 'line 1 of the first title is not the Hungarian one');

  // One press of L switches the language once, however long it is held.
  const pressUntil = async (english) => {
    await hold(page, 'KeyL', 150);
    return within(page, 5, async () => titleIsEnglish(await shot(page)) === english);
  };
  assert.ok(await pressUntil(true), 'the title never turned English');
  // It stays so while no key is held.
  for (let i = 0; i < 5; i++)
    assert.ok(titleIsEnglish(await shot(page)), 'the English title did not stay');
  assert.ok(await pressUntil(false), 'the title never turned Hungarian again');
  assert.deepEqual(pageErrors, []);
});

test('Esc on the title ends the game and the page says so', async () => {
  const {page, pageErrors} = await openGame(session.browser, session.server);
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
