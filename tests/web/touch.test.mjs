// The page on phones and tablets (Chromium's touch emulation of a Pixel 7
// and an iPad Mini, upright and lying wide): the picture wholly visible with
// the touch buttons beside or below it; a game started, played with two
// fingers, turned sideways and quit by touch alone, its recording replayed
// natively to the same hash; a finger sliding from button to button, a
// cancelled touch, and drags and pinches that neither scroll, zoom nor go
// back.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {devices} from 'playwright-core';

import {
  accessibilityFaults,
  BLUE,
  cannonGoes,
  cannonPlace,
  canvasShot,
  DIGIT_BOX,
  openGame,
  playing,
  titleIsEnglish,
  titleShown,
  useBrowser,
  waitFor,
  waitForCanvas,
  waitForSight,
  watchCannon,
} from './lib/harness.mjs';
import {demoRuns, KEY_BITS, verifyRecording} from './lib/native.mjs';
import {heldControls, touchscreen} from './lib/touch.mjs';

const session = useBrowser();

const CONTROLS = ['left', 'right', 'fire', 'start', 'back', 'language', 'fullscreen'];

// Where the picture and each control are, in CSS pixels, and the visible area.
const placesOf = (page) => page.evaluate((names) => {
  const box = (element) => {
    const {x, y, width, height} = element.getBoundingClientRect();
    return {x, y, width, height};
  };
  const controls = {};
  for (const name of names) {
    const element = document.querySelector(`[data-control="${name}"]`);
    controls[name] = element && {
      ...box(element),
      tag: element.tagName,
      label: element.getAttribute('aria-label') ?? element.textContent.trim(),
    };
  }
  const view = window.visualViewport;
  // The part of the view inside the screen's safe areas.
  const game = document.getElementById('game');
  const style = getComputedStyle(game);
  const outer = box(game);
  const safe = {
    x: outer.x + parseFloat(style.paddingLeft),
    y: outer.y + parseFloat(style.paddingTop),
    width: outer.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
    height: outer.height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom),
  };
  const shown = (id) => {
    const element = document.getElementById(id);
    return element.hidden ? null : box(element);
  };
  return {
    picture: box(document.getElementById('screen')),
    controls,
    view: {width: view.width, height: view.height},
    safe,
    start: shown('start'),
    note: shown('note'),
    below: game.classList.contains('below'),
    ratio: window.devicePixelRatio,
  };
}, CONTROLS);

const inside = (inner, outer, slack) => inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
    inner.x + inner.width <= outer.x + outer.width + slack &&
    inner.y + inner.height <= outer.y + outer.height + slack;
const overlap = (a, b) =>
    a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// The picture wholly visible, each control a named button, wholly visible,
// off the picture: beside it when the screen lies wide (moves on the left,
// fire on the right), below it when upright.
function assertPlaced(places, upright, area = {
  x: 0,
  y: 0,
  ...places.view
}) {
  const {picture, controls, ratio} = places;
  const slack = 1 / ratio;
  assert.ok(
      inside(picture, area, slack),
      `the picture ${JSON.stringify(picture)} is not wholly in ${JSON.stringify(area)}`);
  for (const name of CONTROLS) {
    const control = controls[name];
    assert.ok(control, `no ${name} control`);
    assert.equal(control.tag, 'BUTTON', `${name} is not a button`);
    assert.ok(control.label.length > 0, `${name} has no accessible name`);
    assert.ok(control.width >= 44 && control.height >= 44, `${name} is too small for a finger`);
    assert.ok(
        inside(control, area, slack),
        `${name} ${JSON.stringify(control)} is not wholly in ${JSON.stringify(area)}`);
    assert.ok(!overlap(control, picture), `${name} covers the picture`);
  }
  if (upright) {
    for (const name of CONTROLS)
      assert.ok(controls[name].y >= picture.y + picture.height - slack, `${name} is not below`);
  } else {
    for (const name of ['left', 'right'])
      assert.ok(controls[name].x + controls[name].width <= picture.x + slack, `${name} not left`);
    assert.ok(controls.fire.x >= picture.x + picture.width - slack, 'fire is not on the right');
  }
}

// Each row: the device, whether it stands upright, and where the picture
// must be (CSS pixels): as large as the room beside or above the buttons
// allows, by the desktop window's rule (sharp at a whole-number scale from
// 2x up where one fits, the largest 4:3 picture otherwise).
const DEVICES = [
  {name: 'Pixel 7', upright: true, place: [0, 0, 411.81, 308.57]},
  {name: 'Pixel 7 landscape', upright: false, place: [191.24, 0, 480, 360]},
  {name: 'iPad Mini', upright: true, place: [64, 0, 640, 480]},
  {name: 'iPad Mini landscape', upright: false, place: [192, 144, 640, 480]},
  // 3x fits once the columns beside the picture are no wider than the
  // buttons need.
  {name: 'iPad Pro 11 landscape', upright: false, place: [117, 57, 960, 720]},
];

for (const {name, upright, place} of DEVICES) {
  test(
      `on a ${name} the picture is wholly visible, with the touch buttons ${
          upright ? 'below' : 'beside'} it, each named by its visible text`,
      async () => {
        const {page, pageErrors} =
            await openGame(session.browser, session.server, {device: devices[name]});
        const places = await placesOf(page);
        assertPlaced(places, upright);
        assert.deepEqual(await accessibilityFaults(page), []);
        const {picture, ratio} = places;
        [picture.x, picture.y, picture.width, picture.height].forEach((actual, i) => {
          assert.ok(
              Math.abs(actual - place[i]) <= 1 / ratio,
              `the picture is at ${JSON.stringify(picture)}, not ${place}`);
        });
        assert.deepEqual(pageErrors, []);
      });
}

// Every phone and tablet that Playwright describes, by the size of its view
// and its pixel ratio, upright and lying wide; each also with the safe areas
// of a notch (and of a home bar) on its long side.
const SCREENS = (() => {
  const seen = new Map();
  for (const [name, device] of Object.entries(devices)) {
    if (!device.isMobile) continue;
    const {width, height} = device.viewport;
    const key = `${width}x${height}@${device.deviceScaleFactor}`;
    if (!seen.has(key)) seen.set(key, {name, width, height, ratio: device.deviceScaleFactor});
  }
  return [...seen.values()];
})();
const NOTCH = {
  upright: {top: 47, bottom: 34},
  wide: {left: 47, right: 47, bottom: 21}
};

const NO_INSETS = {
  top: 0,
  left: 0,
  right: 0,
  bottom: 0
};

// The start box and the end line, each where it is shown, wholly inside the
// safe areas and off every touch button; and the buttons and picture placed.
function assertLinesClear(places, what) {
  const {controls, safe, ratio} = places;
  const slack = 1 / ratio;
  assertPlaced(places, places.below, safe);
  for (const line of ['start', 'note']) {
    const box = places[line];
    if (!box) continue;
    assert.ok(
        inside(box, safe, slack),
        `${what}: the ${line} line ${JSON.stringify(box)} leaves the safe area ${
            JSON.stringify(safe)}`);
    for (const name of CONTROLS) {
      assert.ok(
          !overlap(box, controls[name]),
          `${what}: the ${line} line ${JSON.stringify(box)} covers ${name} ${
              JSON.stringify(controls[name])}`);
    }
  }
}

test(
    'on every phone and tablet, upright and wide, notched or not, the start box and the end ' +
        'line cover no touch button and stay in the safe areas',
    async () => {
      const ratios = [...new Set(SCREENS.map((screen) => screen.ratio))];
      for (const ratio of ratios) {
        const screens = SCREENS.filter((screen) => screen.ratio === ratio);
        const first = screens[0];
        const {page, pageErrors} = await openGame(session.browser, session.server, {
          device: {
            viewport: {width: first.width, height: first.height},
            deviceScaleFactor: ratio,
            isMobile: true,
            hasTouch: true,
          },
        });
        const devtools = await page.context().newCDPSession(page);
        const checkAll = async (line) => {
          for (const {name, width, height} of screens) {
            for (const notched of [false, true]) {
              const insets = notched ? NOTCH[height > width ? 'upright' : 'wide'] : {};
              await devtools.send(
                  'Emulation.setSafeAreaInsetsOverride', {insets: {...NO_INSETS, ...insets}});
              await page.setViewportSize({width, height});
              await page.evaluate(
                  () => new Promise(
                      (resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
              const places = await placesOf(page);
              assert.ok(places[line], `${name}: no ${line} line`);
              assertLinesClear(places, `${name}${notched ? ' with a notch' : ''}`);
            }
          }
        };
        await checkAll('start');
        // Back on the title ends the game: the end line.
        await (await touchscreen(page)).tap('back');
        await waitFor(page, 'the end of the game', () => page.locator('#note').isVisible());
        await checkAll('note');
        assert.deepEqual(pageErrors, []);
        await page.context().close();
      }
    });

// Holds the buttons `names` with one finger each until the cannon has moved
// 40 pixels the way `sign` says, then lifts them. A bomb may take the cannon
// away for a while: it is read when it is there.
async function moveByTouch(page, fingers, names, sign) {
  const startX = await cannonPlace(page);
  for (const [i, name] of names.entries()) await fingers.press(i + 1, name);
  const held = await heldControls(page);
  const moved = await cannonGoes(page, startX, sign);
  for (let i = names.length; i >= 1; i--) await fingers.lift(i);
  assert.deepEqual(held.sort(), [...names].sort(), 'the buttons held are not shown pressed');
  assert.ok(moved, `${names.join(' and ')} held did not move the cannon 40 pixels`);
}

test(
    'a game by touch alone on a Pixel 7: started, played with two fingers, turned sideways, ' +
        'quit and begun again; its recording replays natively to the same hash',
    async () => {
      const {page, pageErrors} = await openGame(
          session.browser, session.server, {device: devices['Pixel 7'], query: '?record'});
      const fingers = await touchscreen(page);
      await waitForCanvas(page, 'the title', titleShown);
      // HU/EN switches the title's language, once a tap.
      for (const english of [true, false]) {
        await fingers.tap('language');
        await waitForCanvas(
            page, `the title in ${english ? 'English' : 'Hungarian'}`,
            (frame) => titleShown(frame) && titleIsEnglish(frame) === english);
      }
      await fingers.tap('start');
      await waitForSight(page, 'the countdown\'s blue 3', DIGIT_BOX, BLUE);
      await waitForCanvas(page, 'play to begin (the status line)', playing);

      // Fire held by one finger while another moves the cannon.
      await moveByTouch(page, fingers, ['fire', 'right'], +1);

      // Turned sideways while playing: the picture and buttons find their
      // new places, and the game goes on under the fingers.
      await page.setViewportSize({width: 863, height: 360});
      await waitFor(
          page, 'the picture to fill the height',
          async () => Math.abs((await placesOf(page)).picture.height - 360) < 1);
      assertPlaced(await placesOf(page), false);
      await moveByTouch(page, fingers, ['left'], -1);

      // Back to the title, and Back again ends the game.
      await fingers.tap('back');
      await waitForCanvas(page, 'the title after Back', titleShown);
      await fingers.tap('back');
      const note = page.locator('#note');
      await waitFor(page, 'the end of the game', () => note.isVisible());
      assert.match(await note.textContent(), /game has ended/);

      // The page's recording of that game, replayed by the desktop's tool.
      const {bytes: recording, native} = await verifyRecording(page);
      assert.ok(native.hash, `zarnova-demo verify said: ${native.said}`);
      const held = demoRuns(recording).map((run) => run.held);
      const together = (...keys) => held.some((bits) => keys.every((key) => bits & KEY_BITS[key]));
      assert.ok(together('ctrl', 'right'), 'no pass read fire and Right held together');
      assert.ok(together('left'), 'no pass read Left held');
      assert.ok(
          together('enter') && together('esc') && together('l'),
          'Start, Back and HU/EN were not read');

      // A tap begins a new run: the title again, Hungarian first.
      await fingers.tap({x: 200, y: 150});
      await waitFor(
          page, 'a second run', () => page.evaluate(() => window.Module.zarnova.runs === 2));
      await waitForCanvas(page, 'the title of the new run', titleShown);
      assert.ok(!titleIsEnglish(await canvasShot(page)), 'the new run\'s title is not Hungarian');
      assert.ok(await page.locator('#note').isHidden(), 'the end line stayed');
      assert.deepEqual(pageErrors, []);
    });

test(
    'on an iPad a finger sliding from Left to Right moves the press; a cancelled touch lets ' +
        'go of every button',
    async () => {
      const {page} =
          await openGame(session.browser, session.server, {device: devices['iPad Mini landscape']});
      const fingers = await touchscreen(page);
      await fingers.tap('start');
      await waitForCanvas(page, 'play to begin (the status line)', playing);

      const startX = await cannonPlace(page);
      await fingers.press(1, 'left');
      assert.ok(await cannonGoes(page, startX, -1), 'Left held did not move the cannon');
      await fingers.slide(1, 'right');
      assert.deepEqual(await heldControls(page), ['right']);
      const leftmost = await cannonPlace(page);
      assert.ok(
          await cannonGoes(page, leftmost, +1),
          'the finger slid onto Right, but the cannon did not go right');

      // A second finger on Fire; then the system cancels the touch.
      await fingers.press(2, 'fire');
      assert.deepEqual((await heldControls(page)).sort(), ['fire', 'right']);
      await fingers.cancel();
      assert.deepEqual(await heldControls(page), []);
      const input = await page.evaluate(() => ZarnovaPage.pollInput().held);
      assert.ok(input.every((held) => !held), `keys still held: ${input}`);
      await page.waitForTimeout(50);  // a pass that read the keys just before
      const after = await watchCannon(page, 500);
      if (!after.vanished) assert.equal(after.places.length, 1, 'the cannon went on moving');
    });

test(
    'on a Pixel 7 a drag across the game or a pinch neither scrolls, zooms nor goes back',
    async () => {
      const {context} =
          await openGame(session.browser, session.server, {device: devices['Pixel 7']});
      const page = await context.newPage();
      await page.goto(session.server.url + 'manifest.webmanifest');
      await page.goto(session.server.url + 'index.html');
      await waitFor(
          page, 'the first frame',
          () => page.evaluate(() => window.Module?.zarnova?.firstFrameMs > 0), 20);
      const where = () => page.evaluate(() => ({
                                          url: location.href,
                                          history: history.length,
                                          scrollX: window.scrollX,
                                          scrollY: window.scrollY,
                                          scale: visualViewport.scale,
                                          offsetLeft: visualViewport.offsetLeft,
                                          offsetTop: visualViewport.offsetTop,
                                        }));
      const before = await where();
      const fingers = await touchscreen(page);
      // Sideways from the left edge (the back gesture), over the picture and
      // over the buttons; then up and down.
      for (const [from, to] of [
               [{x: 2, y: 150}, {x: 400, y: 160}], [{x: 2, y: 700}, {x: 400, y: 700}],
               [{x: 400, y: 150}, {x: 2, y: 150}], [{x: 200, y: 800}, {x: 200, y: 20}],
               [{x: 200, y: 20}, {x: 200, y: 800}]]) {
        await fingers.press(1, from);
        await fingers.slide(1, to, 10);
        await fingers.lift(1);
      }
      const devtools = await context.newCDPSession(page);
      await devtools.send(
          'Input.synthesizePinchGesture',
          {x: 200, y: 300, scaleFactor: 2, gestureSourceType: 'touch'});
      await page.waitForTimeout(300);
      assert.deepEqual(await where(), before);
    });
