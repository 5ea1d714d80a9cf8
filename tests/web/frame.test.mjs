// The page inside another page's frame, as a game portal shows it: keys that
// would scroll leave the host page where it is, and full screen (Alt+Enter
// or the frame's own button) works where the host allows it and says so in
// a line where it does not, and switching never pauses play.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
  canvasShot,
  hold,
  newContext,
  pauseShown,
  playing,
  useBrowser,
  waitFor,
  waitForCanvas,
  within,
} from './lib/harness.mjs';

const session = useBrowser();

// Long enough for a pause asked for to be on the screen.
const PAUSE_SEEN_MS = 500;

// A tall host page of another site (about:blank) with the game in a frame.
async function openInFrame(allow, [width, height] = [640, 480]) {
  const context = await newContext(session.browser, {viewport: {width: 800, height: 600}});
  const page = await context.newPage();
  await page.setContent(`<body style="margin: 0; height: 5000px">
      <iframe src="${session.server.url}index.html" width="${width}" height="${height}"
              allow="${allow}" style="border: 0"></iframe></body>`);
  const frame = page.frames().find((candidate) => candidate.url().startsWith(session.server.url));
  await waitFor(
      page, 'the first frame in the frame',
      () => frame.evaluate(() => window.Module?.zarnova?.firstFrameMs > 0), 20);
  return {context, page, frame};
}

// Chromium leaves a host page still when a frame that cannot scroll is sent
// a scrolling key; other browsers scroll the host. What stops them all is
// the key's default action prevented, which the frame's own listener sees.
test('keys that would scroll leave the host page where it is', async () => {
  const {context, page, frame} = await openInFrame('');
  await page.mouse.click(320, 240);  // into the game
  assert.equal(await frame.evaluate(() => document.activeElement.id), 'screen');
  await frame.evaluate(() => {
    window.prevented = {};
    window.addEventListener('keydown', (event) => {
      window.prevented[event.code] = event.defaultPrevented;
    });
  });
  const keys = [
    'ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'PageDown', 'PageUp', 'Space', 'Home', 'End'
  ];
  for (const key of keys) {
    await page.keyboard.press(key);
    await page.waitForTimeout(50);
    assert.equal(await page.evaluate(() => window.scrollY), 0, `${key} scrolled the host page`);
  }
  const prevented = await frame.evaluate(() => window.prevented);
  assert.deepEqual(prevented, Object.fromEntries(keys.map((key) => [key, true])));
  await context.close();
});

// Each row: what the host's frame allows, and whether full screen comes.
const HOSTS = [
  {allow: '', full: false},
  {allow: 'fullscreen', full: true},
];

for (const {allow, full} of HOSTS) {
  test(
      `in a frame that ${full ? 'allows' : 'forbids'} full screen, Alt+Enter and the ` +
          `frame's button ${full ? 'switch to it' : 'say so in a line'}`,
      async () => {
        const {context, page, frame} = await openInFrame(allow);
        const button = frame.locator('[data-control="fullscreen"]');
        assert.ok(await button.isVisible(), 'no full screen button in the frame');
        const fullScreen = () => frame.evaluate(() => document.fullscreenElement !== null);
        const note = frame.locator('#note');
        const switches = [
          async function altEnter() {
            await page.mouse.click(320, 240);
            await page.keyboard.down('AltLeft');
            await page.keyboard.press('Enter');
            await page.keyboard.up('AltLeft');
          },
          function theButton() {
            return button.click();
          },
        ];
        // In play: switching neither pauses the game nor is refused with a pause.
        await page.mouse.click(320, 240);
        await hold(page, 'Enter');
        await waitForCanvas(frame, 'play to begin (the status line)', playing, 20);
        for (const act of switches) {
          await act();
          await page.waitForTimeout(PAUSE_SEEN_MS);
          assert.ok(!pauseShown(await canvasShot(frame)), `${act.name} paused the game`);
          if (full) {
            assert.ok(await within(page, 5, fullScreen), 'no full screen');
            await frame.evaluate(() => document.exitFullscreen());
            await waitFor(page, 'the end of full screen', async () => !(await fullScreen()));
          } else {
            assert.ok(await within(page, 5, () => note.isVisible()), 'nothing was said');
            assert.equal(
                await note.textContent(),
                'Full screen is not allowed here: the page that holds the game forbids it.');
            assert.equal(await fullScreen(), false);
          }
        }
        await context.close();
      });
}

// Each row: a portal's frame size; the start box must leave its full screen
// button, alone in the top right corner, free to press.
const FRAME_SIZES = [[640, 480], [400, 300], [320, 240]];

for (const size of FRAME_SIZES) {
  test(
      `in a ${size.join(' x ')} frame the start box leaves the full screen button free`,
      async () => {
        const {context, frame} = await openInFrame('', size);
        const boxes = await frame.evaluate(() => {
          const box = (id) => {
            const {x, y, width, height} = document.getElementById(id).getBoundingClientRect();
            return {x, y, width, height};
          };
          const button = document.querySelector('[data-control="fullscreen"]');
          const {x, y, width, height} = button.getBoundingClientRect();
          return {start: box('start'), button: {x, y, width, height}};
        });
        const {start, button} = boxes;
        assert.ok(start.width > 0 && button.width > 0, JSON.stringify(boxes));
        const apart = start.x >= button.x + button.width || button.x >= start.x + start.width ||
            start.y >= button.y + button.height || button.y >= start.y + start.height;
        assert.ok(apart, `the start box covers the button: ${JSON.stringify(boxes)}`);
        await context.close();
      });
}
