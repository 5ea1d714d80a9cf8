// The title screen in the page: Hungarian first, English after L, and the
// keys that leave it (Enter to a game, Esc to the end of the game, after
// which a key or a click starts the game again as a reload would).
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

// Each row: how the player asks to play again.
const AGAIN = [
  {how: 'a key', act: (page) => page.keyboard.press('KeyA')},
  {how: 'a click', act: (page) => page.mouse.click(320, 240)},
];

test(
    'Esc on the title ends the game and the page says so; a key or a click starts it again, ' +
        'Hungarian first, without a reload',
    async () => {
      const {page, pageErrors} = await openGame(session.browser, session.server);
      const note = page.locator('#note');
      const stats = () => page.evaluate(() => ({...window.Module.zarnova, sound: undefined}));
      await page.evaluate(() => {
        window.sameDocument = true;
      });
      for (const [run, {how, act}] of AGAIN.entries()) {
        await waitFor(page, 'the title', async () => titleShown(await shot(page)));
        assert.ok(!titleIsEnglish(await shot(page)), `run ${run + 1}'s title is not Hungarian`);
        await hold(page, 'KeyL', 150);
        await waitFor(page, 'the English title', async () => titleIsEnglish(await shot(page)));
        await hold(page, 'Escape');
        assert.ok(await within(page, 5, () => note.isVisible()), 'no note after Esc');
        assert.match(await note.textContent(), /game has ended.*play again/);
        // The game has stopped: no more frames are shown.
        const frames = (await stats()).framesShown;
        await page.waitForTimeout(300);
        assert.equal((await stats()).framesShown, frames, 'frames after the end');

        await act(page);
        await waitFor(page, `a new run after ${how}`, async () => (await stats()).runs === run + 2);
        assert.ok(await note.isHidden(), 'the end line stayed');
      }
      await waitFor(page, 'the title', async () => titleShown(await shot(page)));
      assert.ok(!titleIsEnglish(await shot(page)), 'the last run\'s title is not Hungarian');
      assert.ok(await page.evaluate(() => window.sameDocument), 'the page was reloaded');
      assert.deepEqual(pageErrors, []);
    });
