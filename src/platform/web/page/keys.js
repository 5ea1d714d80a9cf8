// The held keys the game reads once a pass, from the keyboard, touch and
// pads.
// A part of page.js, pieced into its closure at build time (see page.js).

// The keyboard names of the game's keys, which touch and pads hold, in the
// order the game's poll reads them (its key table's).
let INPUT_CODES = [];

// The game's key table, as the game hands it over at the start of each run
// (web_keys.cpp's pageKeyTable).
function setKeys(table) {
  INPUT_CODES = table.keys.map((key) => key.code);
  PAD_KEYS = [];
  for (const key of table.keys) {
    for (const number of key.buttons)
      PAD_KEYS.push([number, key.code]);
    if (key.stick) PAD_KEYS.push([key.stick < 0 ? '-' : '+', key.code]);
  }
  PAD_PAUSE_BUTTON = table.pauseButton;
  STICK_DEAD_ZONE = table.stickDeadZonePercent / 100;
}

const heldBy = {
  touch: new Set(),
  pad: new Set()
};
// Keys pressed since the game last looked: a tap shorter than a pass is
// still seen once.
const latched = new Set();
let presses = 0;

function setHeld(source, keys, pressedAnyway) {
  let pressed = pressedAnyway === true;
  for (const key of keys) {
    if (heldBy.touch.has(key) || heldBy.pad.has(key)) continue;
    latched.add(key);
    pressed = true;
  }
  heldBy[source] = keys;
  if (pressed) {
    presses++;
    welcome();
  }
}

// The game's look, once a pass: pads read, then every key touch or a pad
// holds (or pressed since the last look), in INPUT_CODES order.
function pollInput() {
  readPads();
  const held = INPUT_CODES.map(
      (code) => heldBy.touch.has(code) || heldBy.pad.has(code) || latched.has(code));
  latched.clear();
  return {held, presses};
}

// Whether a pad's pause button went down since the game last asked.
function takePauseAsked() {
  const asked = pauseAsked;
  pauseAsked = false;
  return asked;
}

// The page lost the focus or was hidden: every finger and pad button reads
// released until pressed again, as the keyboard's keys do.
function releaseAll() {
  releaseFingers();
  for (const name of padWasDown)
    padSpent.add(name);
  heldBy.pad = new Set();
  latched.clear();
}
