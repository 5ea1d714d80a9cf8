// Sound in the page, heard through an analyser after the master gain: silent
// until the first key press (browsers allow sound only after the user's own
// input), then the effects of play, following the volume keys O and P.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
  ensurePlaying,
  hold,
  openGame,
  shot,
  sound,
  titleShown,
  useBrowser,
  waitFor,
  within,
} from './lib/harness.mjs';

const session = useBrowser();

// The loudest sample heard while `action` runs, looked at every 20 ms.
async function loudestDuring(page, action) {
  let loudest = 0;
  let running = true;
  const watching = (async () => {
    while (running) {
      loudest = Math.max(loudest, (await sound(page)).peak);
      await page.waitForTimeout(20);
    }
  })();
  await action();
  running = false;
  await watching;
  return loudest;
}

// Holds a volume key through play until the volume reads `done`.
async function holdVolumeKey(page, key, done) {
  for (let tries = 0; tries < 10; tries++) {
    await ensurePlaying(page);
    await page.keyboard.down(key);
    const reached = await within(page, 5, async () => done((await sound(page)).volume));
    await page.keyboard.up(key);
    if (reached) return;
  }
  assert.fail(`${key} held never brought the volume where it should be`);
}

test('sound starts at the first key press and follows O and P', async () => {
  const {page, consoleLines} = await openGame(session.browser, session.server);
  await waitFor(page, 'the title', async () => titleShown(await shot(page)));
  await page.waitForTimeout(300);
  // (The context's own state says little here: the driver's calls into the
  // page count as the user's input for the browser. The game's rule is
  // checked with its own play function in assets.test.mjs.)
  let heard = await sound(page);
  assert.equal(heard.started, 0, 'a sound started before any key');
  assert.equal(heard.volume, 50, 'the start volume is not 50');

  // Enter starts the sound and a game, whose cannon enters with its sound.
  const entry = await loudestDuring(page, async () => {
    await hold(page, 'Enter');
    await waitFor(page, 'the sound to run', async () => (await sound(page)).state === 'running', 5);
    await page.waitForTimeout(400);
  });
  heard = await sound(page);
  assert.ok(heard.started >= 1, 'the cannon entered without its sound');
  assert.ok(entry > 0.005, `the entry sound was not heard (loudest ${entry})`);
  await waitFor(page, 'play', async () => {
    await ensurePlaying(page);
    return true;
  }, 30);

  // O lowers the volume by one a play frame, down to 0: then fire is silent,
  // though its sounds still start.
  await holdVolumeKey(page, 'KeyO', (volume) => volume === 0);
  await page.waitForTimeout(300);
  const startedBefore = (await sound(page)).started;
  const quiet = await loudestDuring(page, async () => {
    await ensurePlaying(page);
    await hold(page, 'Space', 1500);
  });
  assert.ok((await sound(page)).started > startedBefore, 'no sound started while firing');
  assert.equal(quiet, 0, 'effects were heard at volume 0');

  // P raises it again: fire is heard.
  await holdVolumeKey(page, 'KeyP', (volume) => volume >= 60);
  const loud = await loudestDuring(page, async () => {
    await ensurePlaying(page);
    await hold(page, 'Space', 1500);
  });
  assert.ok(loud > 0.005, `no effect heard after P (loudest ${loud})`);
  assert.deepEqual(consoleLines.filter((line) => line.startsWith('zarnova:')), []);
});
