// The page's files through the browser's decoders, with the desktop's rules:
// a file that is missing, broken or too large gives one console line naming
// it, and the game goes on (a black boss box, a silent effect).
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {bitmap, flac, nonsenseWav, overclaimingWav, silentWav} from './lib/files.mjs';
import {
  BLUE,
  DIGIT_BOX,
  hold,
  openGame,
  shot,
  sound,
  startPlaying,
  titleShown,
  useBrowser,
  waitFor,
  waitForSight,
} from './lib/harness.mjs';

const session = useBrowser();

const gameLines = (lines) => lines.filter((line) => line.startsWith('zarnova:'));

// The game goes on: Enter on the title starts the countdown.
async function startsCountdown(page) {
  await hold(page, 'Enter');
  await waitForSight(page, 'the countdown\'s blue 3', DIGIT_BOX, BLUE);
}

test('with every file in place the page loads without a word', async () => {
  const {page, consoleLines, pageErrors} = await openGame(session.browser, session.server);
  await waitFor(page, 'the title', async () => titleShown(await shot(page)));
  assert.deepEqual(gameLines(consoleLines), []);
  assert.deepEqual(pageErrors, []);
});

test('without foell.bmp the game says so once and plays', async () => {
  const {page, consoleLines} =
      await openGame(session.browser, session.server, {routes: {'foell.bmp': {status: 404}}});
  await waitFor(page, 'the title', async () => titleShown(await shot(page)));
  await startPlaying(page);
  const lines = gameLines(consoleLines);
  assert.equal(lines.length, 1, `lines: ${JSON.stringify(lines)}`);
  assert.match(lines[0], /^zarnova: cannot load foell\.bmp: HTTP 404\b/);
});

// Each row: the file replaced, what the server answers, what the line says.
const BROKEN_FILES = [
  {
    file: 'foell.bmp',
    answer: {body: bitmap(206, 10)},
    reason: 'bitmap of 206x10 is larger than the image\'s 205x160'
  },
  {
    file: 'foell.bmp',
    answer: {body: bitmap(10, 161)},
    reason: 'bitmap of 10x161 is larger than the image\'s 205x160'
  },
  {file: 'foell.bmp', answer: {body: bitmap(0, 5)}, reason: 'bitmap of 0x5 has no pixels'},
  {
    file: 'foell.bmp',
    answer: {body: Buffer.from('GIF89a, a picture of another kind')},
    reason: 'not a bitmap (no BM signature)'
  },
  {
    file: 'foell.bmp',
    answer: {body: Buffer.from('BM')},
    reason: 'empty or too short for a bitmap header'
  },
  {file: 'hangok/jatlo.wav', answer: {status: 404}, reason: /^HTTP 404\b/},
  {
    file: 'hangok/ufojon.mp3',
    answer: {body: flac()},
    reason: 'it is neither a WAV nor an MP3 file'
  },
  {
    file: 'hangok/robban.wav',
    answer: {body: nonsenseWav()},
    reason: /^the browser cannot decode it/
  },
  {
    file: 'hangok/jatjon.wav',
    answer: {body: overclaimingWav()},
    reason: 'its WAV chunk "data" claims 1000 bytes, but only 10 follow'
  },
  {
    file: 'hangok/elllo.wav',
    answer: {body: silentWav(31)},
    reason: 'it plays for more than 30 s, longer than a sound effect may last'
  },
];

for (const {file, answer, reason} of BROKEN_FILES) {
  test(
      `${file} answered with ${
          answer.status ?? `${answer.body.length} bytes`}: one line, and the game plays`,
      async () => {
        const {page, consoleLines, pageErrors} =
            await openGame(session.browser, session.server, {routes: {[file]: answer}});
        await waitFor(page, 'the title', async () => titleShown(await shot(page)));
        const lines = gameLines(consoleLines);
        assert.equal(lines.length, 1, `lines: ${JSON.stringify(lines)}`);
        const prefix = `zarnova: cannot load ${file}: `;
        assert.ok(lines[0].startsWith(prefix), lines[0]);
        if (reason instanceof RegExp)
          assert.match(lines[0].slice(prefix.length), reason);
        else
          assert.equal(lines[0].slice(prefix.length), reason);
        await startsCountdown(page);
        assert.deepEqual(pageErrors, []);
      });
}

test('a bitmap exactly as large as the boss box loads without a word', async () => {
  const {page, consoleLines} = await openGame(
      session.browser, session.server, {routes: {'foell.bmp': {body: bitmap(205, 160)}}});
  await waitFor(page, 'the title', async () => titleShown(await shot(page)));
  assert.deepEqual(gameLines(consoleLines), []);
});

test(
    'no sound before the first key; six at once at most, a seventh dropped until a channel is free',
    async () => {
      const {page} = await openGame(session.browser, session.server);
      await waitFor(page, 'the title', async () => titleShown(await shot(page)));
      // The glue's own play function, as the game calls it.
      assert.equal(
          await page.evaluate(() => _zarnova_audio_play(0)), 0, 'a sound started before any key');
      assert.equal((await sound(page)).dropped, 1);
      // A key the game does not read starts the sound on the silent title.
      await page.keyboard.press('ShiftLeft');
      await waitFor(
          page, 'the sound to run', async () => (await sound(page)).state === 'running', 5);
      // The longest sample, seven times in one go.
      const result = await page.evaluate(() => {
        const buffers = Zarnova.audio.buffers;
        const longest =
            buffers.reduce((best, b, i) => (b.duration > buffers[best].duration ? i : best), 0);
        const answers = [];
        for (let i = 0; i < 7; i++) answers.push(_zarnova_audio_play(longest));
        return {answers, duration: buffers[longest].duration};
      });
      assert.deepEqual(result.answers, [1, 1, 1, 1, 1, 1, 0]);
      let heard = await sound(page);
      assert.equal(heard.started, 6);
      assert.equal(heard.dropped, 2);
      // Once they have played out, the channels take new sounds again.
      await page.waitForTimeout(result.duration * 1000 + 500);
      assert.equal(await page.evaluate(() => _zarnova_audio_play(0)), 1);
      heard = await sound(page);
      assert.equal(heard.started, 7);
    });
