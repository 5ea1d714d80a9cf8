// A game played in the page with held keys, checked on the canvas as shown:
// the countdown after Enter, the cannon moved by held arrows and keypad keys,
// a shot that hits an alien (seen by what only a hit draws), Q back to the title, held keys
// released when the page loses the focus, and Alt+Enter in and out of full screen.
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import path from 'node:path';
import {test} from 'node:test';

import {
  BLUE,
  CANNON_START,
  cannonShownOnBand,
  cannonX,
  DIGIT_BOX,
  ensurePlaying,
  GREEN,
  hitStrokes,
  hitWithin,
  hold,
  openGame,
  playing,
  RED,
  shot,
  startPlaying,
  titleShown,
  useBrowser,
  waitFor,
  waitForSight,
  watchCannon,
  WHITE,
  within,
  YELLOW,
} from './lib/harness.mjs';
import {ROOT} from './lib/native.mjs';

const session = useBrowser();

test('Enter starts the countdown 3, 2, 1 over the cannon, then play', async () => {
  const {page, pageErrors} = await openGame(session.browser, session.server);
  await waitFor(page, 'the title', async () => titleShown(await shot(page)));
  await hold(page, 'Enter');
  await waitForSight(page, 'the countdown\'s blue 3', DIGIT_BOX, BLUE);
  assert.ok((await shot(page)).count(...CANNON_START, GREEN) > 0, 'no green cannon at its start');
  await waitForSight(page, 'the countdown\'s green 2', DIGIT_BOX, GREEN, 1, 5);
  await waitForSight(page, 'the countdown\'s red 1', DIGIT_BOX, RED, 1, 5);
  await waitFor(page, 'play to begin (the status line)', async () => playing(await shot(page)), 10);
  assert.deepEqual(pageErrors, []);
});

// Each row: the key held, the way the cannon must go.
const MOVES = [
  {key: 'ArrowRight', sign: +1},
  {key: 'ArrowLeft', sign: -1},
  {key: 'Numpad6', sign: +1},
  {key: 'Numpad4', sign: -1},
];

test('held arrows and keypad 4 and 6 move the cannon; Q returns to the title', async () => {
  const {page} = await openGame(session.browser, session.server);
  await waitFor(page, 'the title', async () => titleShown(await shot(page)));
  await startPlaying(page);
  for (const {key, sign} of MOVES) {
    // A bomb may take the cannon away for a while: read it when it is there.
    await ensurePlaying(page);
    let startX = -1;
    await waitFor(page, 'the cannon', async () => (startX = cannonX(await shot(page))) >= 0);
    await page.keyboard.down(key);
    const moved = await within(page, 5, async () => {
      const x = cannonX(await shot(page));
      return x >= 0 && (x - startX) * sign > 40;
    });
    await page.keyboard.up(key);
    assert.ok(moved, `${key} held did not move the cannon 40 pixels from ${startX}`);
  }
  await ensurePlaying(page);
  await hold(page, 'KeyQ');
  await waitFor(page, 'the title after Q', async () => titleShown(await shot(page)));
  assert.ok(!cannonShownOnBand(await shot(page)), 'the cannon is still drawn on the title');
});

// The game's sprites as its source draws them ('.' transparent, digits the
// colour codes), by name; those built from a shared part are left out.
const CODE_COLORS = {
  1: GREEN,
  2: RED,
  3: BLUE,
  4: WHITE,
  5: 0x000000,
  6: YELLOW,
  7: 0x808080
};
const ART_FILES = ['src/gfx/sprite_art.cpp', 'src/gfx/sprite_tables.cpp'];

async function gameSprites() {
  const sprites = {};
  for (const file of ART_FILES) {
    const text = await fs.readFile(path.join(ROOT, file), 'utf8');
    for (const [, name, width, height, body] of text.matchAll(
             /constexpr SpriteTable (\w+)\{(\d+), (\d+),([^}]*)\}/g)) {
      const rows = [...body.matchAll(/"([^"]*)"/g)].map((found) => found[1]);
      if (rows.length === Number(height)) sprites[name] = {width: Number(width), rows};
    }
  }
  return sprites;
}

// A black field of that size with each sprite drawn at its place, and single
// yellow pixels and five-pixel yellow crosses (the stars).
function field(width, height, sprites, {dots = [], crosses = []} = {}) {
  const data = new Uint8Array(width * height * 4);
  const plot = (x, y, color) => {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    data.set([color >> 16, (color >> 8) & 0xff, color & 0xff, 0xff], (y * width + x) * 4);
  };
  for (const {rows, x, y} of sprites) {
    rows.forEach((row, dy) => [...row].forEach((code, dx) => {
      if (code !== '.') plot(x + dx, y + dy, CODE_COLORS[code]);
    }));
  }
  for (const [x, y] of dots) plot(x, y, YELLOW);
  for (const [x, y] of crosses) {
    for (const [dx, dy] of [[0, 0], [1, 0], [-1, 0], [0, 1], [0, -1]]) plot(x + dx, y + dy, YELLOW);
  }
  return data;
}

const HIT_SPRITES = ['BLAST_A', 'BLAST_B', 'IMPACT_B'];

test(
    'a hit is seen by its blast or flash alone, never in shots, bombs, stars or sprites',
    async () => {
      const sprites = await gameSprites();
      for (const name of HIT_SPRITES) assert.ok(sprites[name], `no ${name} in ${ART_FILES}`);
      assert.ok(Object.keys(sprites).length >= 15, `only ${Object.keys(sprites)} read`);
      for (const [name, sprite] of Object.entries(sprites)) {
        const strokes = hitStrokes(
            field(sprite.width, sprite.rows.length, [{...sprite, x: 0, y: 0}]), sprite.width,
            sprite.rows.length);
        if (HIT_SPRITES.includes(name))
          assert.ok(strokes >= 8, `${name} reads as no hit (${strokes})`);
        else
          assert.equal(strokes, 0, `${name} reads as a hit`);
      }
      // A busy field without a hit: a wave, a volley of shots, bombs and the
      // stars, crowded together. Its yellow alone would pass for a blast.
      const crowd = [];
      for (let i = 0; i < 8; i++)
        crowd.push({...sprites.ALIEN1_A, x: 40 * i, y: 20 + (i % 2) * 24});
      crowd.push({...sprites.SAUCER_A, x: 340, y: 0}, {...sprites.SAUCER_B, x: 380, y: 14});
      for (let i = 0; i < 30; i++) {
        crowd.push({...sprites.PLAYER_SHOT, x: 3 * i, y: 100 + (i % 4) * 2});
        crowd.push({...sprites.BOMB, x: 100 + 2 * i, y: 100 + (i % 3) * 4});
      }
      const dots = Array.from({length: 30}, (_, i) => [200 + i, 150 + i * (i % 2)]);
      const crosses = Array.from({length: 12}, (_, i) => [250 + 2 * i, 160 + 2 * i]);
      const busy = field(640, 300, crowd, {dots, crosses});
      let yellow = 0;
      for (let i = 0; i < busy.length; i += 4)
        if (busy[i] === 0xff && busy[i + 1] === 0xff && busy[i + 2] === 0) yellow++;
      assert.ok(yellow >= 40, `the busy field has only ${yellow} yellow pixels`);
      assert.equal(hitStrokes(busy, 640, 300), 0, 'a field without a hit reads as a hit');
    });

test('held fire hits an alien: a blast or flash in the upper field', async () => {
  const {page} = await openGame(session.browser, session.server);
  await startPlaying(page);
  await page.keyboard.down('Space');
  // A game may end under the bombs: start another, up to 40 seconds in all.
  let hit = false;
  for (let tries = 0; tries < 8 && !hit; tries++) {
    await ensurePlaying(page);
    hit = await hitWithin(page, 5);
  }
  await page.keyboard.up('Space');
  assert.ok(hit, 'no blast in 40 seconds of held fire');
});

test('when the page loses the focus a held key is released: the cannon stops', async (t) => {
  const {context, page} = await openGame(session.browser, session.server);
  // Without this every page of the browser believes it has the focus.
  const devtools = await context.newCDPSession(page);
  await devtools.send('Emulation.setFocusEmulationEnabled', {enabled: false});
  const other = await context.newPage();
  await page.bringToFront();
  await startPlaying(page);

  // One try: the cannon to the left, Right held, the focus given to another
  // page, and the cannon must not move on. False when a bomb spoilt the try.
  const stopsWithoutFocus = async () => {
    await page.bringToFront();
    await ensurePlaying(page);
    await page.keyboard.down('ArrowLeft');
    const left = await within(page, 10, async () => {
      const x = cannonX(await shot(page));
      return x >= 0 && x < 60;
    });
    await page.keyboard.up('ArrowLeft');
    if (!left) return false;
    const startX = cannonX(await shot(page));
    await page.keyboard.down('ArrowRight');
    const going = await within(page, 5, async () => cannonX(await shot(page)) > startX + 20);
    if (!going) {
      await page.keyboard.up('ArrowRight');
      return false;
    }
    await other.bringToFront();
    await waitFor(
        page, 'the page to lose the focus', () => page.evaluate(() => !document.hasFocus()));
    await page.waitForTimeout(50);  // a frame that read the keys just before may still move it
    // Right is still held down, but the page has lost the focus: the cannon
    // must stay where it is (unless a bomb takes it, which spoils the try).
    const stopped = await watchCannon(page, 500);
    if (stopped.vanished || stopped.places.length === 0 || stopped.places[0] > 560) {
      await page.keyboard.up('ArrowRight');
      return false;
    }
    assert.deepEqual(
        stopped.places, [stopped.places[0]], 'the cannon went on while another page had the focus');
    // The focus back, Right never released by the player: it stays released.
    await page.bringToFront();
    await waitFor(page, 'the focus back', () => page.evaluate(() => document.hasFocus()));
    const after = await watchCannon(page, 300);
    await page.keyboard.up('ArrowRight');
    if (after.vanished) return false;
    assert.deepEqual(after.places, stopped.places, 'the cannon moved after the focus came back');
    return true;
  };
  let done = false;
  for (let tries = 0; tries < 5 && !done; tries++) {
    done = await stopsWithoutFocus();
    if (!done) t.diagnostic('a bomb or the end of a game spoilt a try; again');
  }
  assert.ok(done, 'a bomb spoilt every try');
});

test(
    'Alt+Enter switches the page to full screen and back, once for each press, and starts no game',
    async () => {
      const {page} = await openGame(session.browser, session.server);
      await waitFor(page, 'the title', async () => titleShown(await shot(page)));
      const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
      const altEnter = async () => {
        await page.keyboard.down('AltLeft');
        await hold(page, 'Enter', 30);
        await page.keyboard.up('AltLeft');
      };
      await altEnter();
      await waitFor(page, 'full screen', fullScreen, 5);
      await page.waitForTimeout(200);
      await altEnter();
      await waitFor(page, 'the page back from full screen', async () => !(await fullScreen()), 5);
      await page.waitForTimeout(300);
      assert.equal(await fullScreen(), false, 'one press switched twice');
      // Still the title: the Enter of Alt+Enter started no countdown.
      assert.ok(titleShown(await shot(page)));
      assert.equal((await shot(page)).count(...DIGIT_BOX, BLUE), 0, 'Alt+Enter started a game');
    });
