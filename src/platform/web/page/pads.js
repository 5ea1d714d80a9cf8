// Game pads, through the Gamepad API.
// A part of page.js, pieced into its closure at build time (see page.js).

// The pad map, from the game's key table (setKeys): which button of the
// standard layout, or the left stick pushed beyond its dead zone ('-' and
// '+'), holds which key; and the button that pauses the game, no key of
// the game's. None until the game hands them over.
let PAD_KEYS = [];
let PAD_PAUSE_BUTTON = -1;
let pauseAsked = false;
let STICK_DEAD_ZONE = 1;
// What each pad held at the last look, by "pad:button" ("pad:-" and
// "pad:+" for the stick), and what must be let go before it counts again.
let padWasDown = new Set();
const padSpent = new Set();

function readPads() {
  const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
  const down = new Set();
  const keys = new Set();
  let plugged = 0;
  let pressed = false;
  for (const pad of pads) {
    if (!pad || !pad.connected) continue;
    plugged++;
    const at = pad.index + ':';
    pad.buttons.forEach((button, number) => {
      if (button.pressed) down.add(at + number);
    });
    const across = pad.axes.length > 0 ? pad.axes[0] : 0;
    if (across < -STICK_DEAD_ZONE) down.add(at + '-');
    if (across > STICK_DEAD_ZONE) down.add(at + '+');
    for (const name of down) {
      if (!name.startsWith(at) || padSpent.has(name)) continue;
      const what = name.slice(at.length);
      for (const [number, key] of PAD_KEYS)
        if (String(number) === what) keys.add(key);
      // Any button pressed anew ends a wait for a key, as on the desktop.
      if (!padWasDown.has(name) && what !== '-' && what !== '+') pressed = true;
      if (!padWasDown.has(name) && what === String(PAD_PAUSE_BUTTON)) pauseAsked = true;
    }
  }
  for (const name of padSpent)
    if (!down.has(name)) padSpent.delete(name);
  padWasDown = down;
  if (plugged !== padsPlugged) {
    padsPlugged = plugged;
    layout();
  }
  setHeld('pad', keys, pressed);
  if (pressed && ending) endWait();
  watchPads();
}

// Pads are looked at in every frame the browser draws while one is
// plugged in or the page waits after the game's end, beside the game's
// own look once a pass: a press shorter than a pass, or made while a pause
// looks only now and then, is seen and kept for the game's next look.
let padWatch = 0;

function watchPads() {
  if (padWatch || (padsPlugged === 0 && !ending)) return;
  padWatch = requestAnimationFrame(() => {
    padWatch = 0;
    readPads();
  });
}
