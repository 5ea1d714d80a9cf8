// The page around the game: the start screen and the lines the page says when
// the game cannot load or has ended; the picture fitted to the visible part of
// the window; touch buttons and game pads standing in for the game's keys;
// full screen; the files fetched from the page's own site only; and the
// service worker that keeps the page for play without the network.
//
// The game (zarnova.js, whose glue is zarnova_glue.js) reaches this through
// the global ZarnovaPage. The rules stay in C++: touch and pads only hold
// keys, named as the keyboard names them (KeyboardEvent.code), which the web
// platform reads once a pass beside the keyboard's.
//
// This file is the frame: the module's settings, what every part shares, full
// screen, the end of a run, the listeners and the start-up. The build
// (web/site.cmake) writes the parts of page/ in place of the placeholder
// line below, inside the one closure, so that each sees the others' names: start.js (the start screen and the lines the page says), files.js
// (the site's files and the game loaded from them), picture.js (the picture
// and the touch buttons laid out), touch.js, pads.js and keys.js (the held
// keys the game reads).
'use strict';

// The module's settings, read by zarnova.js when it starts.
var Module = (function() {
  const query = new URLSearchParams(location.search);
  let programArguments = [];
  // An empty ?demo= is refused by the replay, in its one line.
  if (query.has('demo'))
    programArguments = ['--demo', query.get('demo')];
  else if (query.has('record'))
    programArguments = ['--record'];
  return {
    arguments: programArguments,
    // The game's own lines (a file it cannot load, and so on) go to the console.
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    instantiateWasm: (imports, receive) => {
      ZarnovaPage.instantiate(imports, receive);
      return {};
    },
    onAbort: (what) => ZarnovaPage.fail(String(what)),
  };
})();

var ZarnovaPage = (function() {
  // A server that sends nothing for this long is given up on.
  const STALL_MS = 10000;
  // The most the page reads of one file unless told otherwise.
  const MAX_FILE_BYTES = 64 * 1024 * 1024;
  // How long a passing notice (full screen refused) stays.
  const NOTICE_MS = 5000;

  const byId = (id) => document.getElementById(id);
  const game = byId('game'), stage = byId('stage'), canvas = byId('screen');
  const controls = byId('controls'), note = byId('note');
  const start = byId('start'), startLine = byId('start-line');
  const progress = byId('start-progress'), help = byId('start-help');
  const query = new URLSearchParams(location.search);
  const replaying = query.has('demo');
  // In another page's frame (a game portal's).
  const framed = window.top !== window.self;

@PAGE_PARTS@
  // ---- full screen --------------------------------------------------------------

  function toggleFullScreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      const exit = document.exitFullscreen || document.webkitExitFullscreen;
      Promise.resolve(exit.call(document)).catch(() => {});
      return;
    }
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    const allowed = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    if (!request || !allowed) {
      notice(
          framed ? 'Full screen is not allowed here: the page that holds the game forbids it.' :
                   'This browser cannot show the game in full screen.');
      return;
    }
    Promise.resolve(request.call(root, {navigationUI: 'hide'})).catch((error) => {
      notice('The browser refused full screen (' + (error.message || error) + ').');
    });
  }

  // ---- the end of the game and a new run --------------------------------------

  let ending = null;  // the wait for the player to play again, with its resolver

  function endWait() {
    const resolve = ending;
    ending = null;
    note.hidden = true;
    releaseAll();
    resolve();
  }

  // Esc on the title ended the game: the page says so and waits for a key,
  // click, tap or pad button, then the game starts again from the start-up
  // (title, Hungarian first), as a reload would. A recorded game is offered
  // for saving and left in window.zarnovaRecording.
  function gameEnded(recording) {
    let link = null;
    if (recording) {
      window.zarnovaRecording = recording;
      link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([recording]));
      link.download = 'zarnova.zdm';
      link.textContent = 'Save the recorded game.';
    }
    showNote('The game has ended. Press a key, click or tap to play again.', link);
    started = false;
    filesAsked = filesHad = 0;
    return new Promise((resolve) => {
      ending = resolve;
      watchPads();
    });
  }

  // ---- the page's own listeners ----------------------------------------------

  // Keys that would scroll the page (or, in a portal's frame, the page around
  // it) do only what the game does with them.
  const SCROLL_KEYS = new Set([
    'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Space', 'PageUp', 'PageDown', 'Home', 'End'
  ]);

  function onKeyDown(event) {
    if (SCROLL_KEYS.has(event.code)) event.preventDefault();
    if (event.repeat) return;
    showTouch(false);
    welcome();
    if (ending) endWait();
  }

  function listen() {
    // Only the page losing the focus is a pause: the canvas giving it up
    // within the page (to the full screen button, or to the page itself at
    // a tap beside the picture) is not. The game listens on the window in
    // the capture phase, where every element's blur passes, and this
    // listener comes first: zarnova.js runs after page.js.
    window.addEventListener('blur', (event) => {
      if (event.target !== window) event.stopImmediatePropagation();
    }, true);
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('pointerdown', onPointerDown, true);
    window.addEventListener('pointermove', onPointerMove, true);
    window.addEventListener('pointerup', onPointerEnd, true);
    window.addEventListener('pointercancel', onPointerEnd, true);
    window.addEventListener('pointerup', welcome, true);
    window.addEventListener('touchend', welcome, true);
    // Leaving the page lets go of everything.
    window.addEventListener('blur', releaseAll);
    window.addEventListener('pagehide', releaseAll);
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) releaseAll();
    });
    // No long-press menu, and on iOS no pinch zoom.
    game.addEventListener('contextmenu', (event) => event.preventDefault());
    document.addEventListener('gesturestart', (event) => event.preventDefault());
    controls.querySelector('[data-control="fullscreen"]').addEventListener('click', () => {
      toggleFullScreen();
      canvas.focus({preventScroll: true});
    });
    window.addEventListener('gamepadconnected', readPads);
    window.addEventListener('gamepaddisconnected', readPads);
    window.addEventListener('resize', layout);
    document.addEventListener('fullscreenchange', layout);
    if (window.visualViewport) {
      window.visualViewport.addEventListener('resize', layout);
      window.visualViewport.addEventListener('scroll', layout);
    }
    if (window.ResizeObserver) {
      new ResizeObserver(fit).observe(stage);
      // The safe areas change without a resize (a phone turned, a notch's
      // side): the room inside them is laid out anew.
      new ResizeObserver(layout).observe(game);
    }
  }

  // ---- play without the network ---------------------------------------------

  // The browser looks for a new build of the worker when the page is
  // visited: a changed page is kept at that visit and played at the next.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('offline play is not available: ' + (error.message || error));
    });
  }

  listen();
  layout();
  checkBrowser();
  if (!failed) loadGame();

  return {
    fail,
    fetchBytes,
    instantiate,
    firstFrame,
    fit,
    showNote,
    toggleFullScreen,
    gameEnded,
    pollInput,
    takePauseAsked,
    setKeys,
  };
})();
