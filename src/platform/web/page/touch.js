// Touch: each finger by its pointer id on the touch buttons.
// A part of page.js, pieced into its closure at build time (see page.js).

// The key each touch button holds, by the keyboard's name for it.
const TOUCH_KEYS = {
  left: 'ArrowLeft',
  right: 'ArrowRight',
  fire: 'ControlLeft',
  start: 'Enter',
  back: 'Escape',
  language: 'KeyL',
};
// The button under each finger (or null when it has slid off them all).
const fingers = new Map();

function controlAt(x, y) {
  const element = document.elementFromPoint(x, y);
  const button = element && element.closest('[data-control]');
  const name = button && button.dataset.control;
  return name && TOUCH_KEYS[name] ? name : null;
}

function touchesChanged() {
  const held = new Set(fingers.values());
  for (const button of controls.querySelectorAll('[data-control]'))
    button.classList.toggle('held', held.has(button.dataset.control));
  const keys = new Set();
  for (const name of held)
    if (name) keys.add(TOUCH_KEYS[name]);
  setHeld('touch', keys);
}

function releaseFingers() {
  fingers.clear();
  touchesChanged();
}

function onPointerDown(event) {
  if (event.pointerType === 'touch') showTouch(true);
  canvas.focus({preventScroll: true});
  if (ending && !event.target.closest('a')) {
    endWait();
    return;
  }
  const name = controlAt(event.clientX, event.clientY);
  if (!name) return;
  event.preventDefault();
  // Held to the button even when the finger leaves the page's window.
  if (event.target.setPointerCapture) event.target.setPointerCapture(event.pointerId);
  fingers.set(event.pointerId, name);
  touchesChanged();
}

// A finger sliding from one button to the next moves the press with it.
function onPointerMove(event) {
  if (!fingers.has(event.pointerId)) return;
  const name = controlAt(event.clientX, event.clientY);
  if (fingers.get(event.pointerId) === name) return;
  fingers.set(event.pointerId, name);
  touchesChanged();
}

function onPointerEnd(event) {
  if (fingers.delete(event.pointerId)) touchesChanged();
}
