// A scripted game pad for the browser tests: a pad of the standard layout
// standing in for navigator.getGamepads.
import {openGame} from './harness.mjs';

// A pad of the standard layout in slot 0 of navigator.getGamepads, pulled
// out until plug() is called.
function scriptedPad() {
  const pad = {
    id: 'Scripted pad (STANDARD GAMEPAD)',
    index: 0,
    connected: true,
    mapping: 'standard',
    timestamp: 0,
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
    axes: [0, 0, 0, 0],
  };
  window.scriptedPad = {pad, plugged: false};
  navigator.getGamepads = () => [window.scriptedPad.plugged ? pad : null, null, null, null];
}

// Opens the page (see openGame) with that pad, and the means to plug it in,
// press its buttons and push its stick.
export async function openGameWithPad(browser, server, options = {}) {
  const game = await openGame(browser, server, {
    ...options,
    prepare: (context) => context.addInitScript(scriptedPad),
  });
  const {page} = game;
  const pad = {
    plug: (plugged) => page.evaluate(
        (plugged) => {
          window.scriptedPad.plugged = plugged;
          const event = new Event(plugged ? 'gamepadconnected' : 'gamepaddisconnected');
          event.gamepad = window.scriptedPad.pad;
          window.dispatchEvent(event);
        },
        plugged),
    button: (number, pressed) => page.evaluate(
        ({number, pressed}) => {
          Object.assign(
              window.scriptedPad.pad.buttons[number],
              {pressed, touched: pressed, value: pressed ? 1 : 0});
        },
        {number, pressed}),
    stick: (across) => page.evaluate(
        (across) => {
          window.scriptedPad.pad.axes[0] = across;
        },
        across),
    // Pressed and let go `milliseconds` later, timed in the page.
    tap: (number, milliseconds = 60) => page.evaluate(
        async ({number, milliseconds}) => {
          const button = window.scriptedPad.pad.buttons[number];
          Object.assign(button, {pressed: true, touched: true, value: 1});
          await new Promise((resolve) => setTimeout(resolve, milliseconds));
          Object.assign(button, {pressed: false, touched: false, value: 0});
        },
        {number, milliseconds}),
  };
  return {...game, pad};
}
