// Fingers on a touch screen, through Chromium's own touch input (DevTools'
// Input.dispatchTouchEvent): each finger has an id of its own and can press,
// slide, lift or be cancelled, as several fingers on a phone can.

// The middle of the page's control named `name` (its data-control).
export async function centreOf(page, name) {
  const box = await page.locator(`[data-control="${name}"]`).boundingBox();
  if (!box) throw new Error(`no ${name} control on the page`);
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}

// The fingers of one page. Each place is a control's name or {x, y}.
export async function touchscreen(page) {
  const devtools = await page.context().newCDPSession(page);
  const down = new Map();
  const placeOf = async (place) => (typeof place === 'string' ? centreOf(page, place) : place);
  const points = (ids) => ids.map((id) => ({id, ...down.get(id)}));
  const send = (type, ids) =>
      devtools.send('Input.dispatchTouchEvent', {type, touchPoints: points(ids)});
  return {
    async press(id, place) {
      down.set(id, await placeOf(place));
      await send('touchStart', [...down.keys()]);
    },
    async slide(id, place, steps = 5) {
      const from = down.get(id), to = await placeOf(place);
      for (let step = 1; step <= steps; step++) {
        down.set(id, {
          x: from.x + (to.x - from.x) * step / steps,
          y: from.y + (to.y - from.y) * step / steps,
        });
        await send('touchMove', [...down.keys()]);
      }
    },
    async lift(id) {
      await send('touchEnd', [id]);
      down.delete(id);
    },
    // The system takes every finger away (a call, a gesture of its own).
    async cancel() {
      down.clear();
      await devtools.send('Input.dispatchTouchEvent', {type: 'touchCancel', touchPoints: []});
    },
    async tap(place) {
      await this.press(0, place);
      await this.lift(0);
    },
  };
}

// The controls shown pressed.
export const heldControls = (page) => page.evaluate(
    () => [...document.querySelectorAll('[data-control].held')].map((b) => b.dataset.control));
