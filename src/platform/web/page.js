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

  // ---- the start screen and honest errors ---------------------------------

  let failed = false;
  let started = false;   // the game showed its first frame
  let welcomed = false;  // the player has pressed something since
  let noticeTimer = 0;

  // The start screen's line, with a bar at `fraction` (0 to 1) where the
  // end is known; none otherwise (a moving bar without an end would keep the
  // browser drawing while the game starts).
  function showStart(line, fraction = null) {
    if (failed) return;
    startLine.textContent = line;
    progress.hidden = fraction === null;
    if (!progress.hidden) progress.value = fraction;
    start.hidden = false;
    placeStart();
  }

  // A load that cannot go on (or a game that stopped): one line on the page
  // (and the console), and nothing after it replaces it.
  function fail(reason) {
    if (failed) return;
    const line = (started ? 'ZARNOVA has stopped: ' : 'ZARNOVA cannot start: ') + reason + '.';
    console.error('zarnova: ' + reason);
    showStart(line);
    help.hidden = true;
    start.classList.add('failed');
    start.setAttribute('role', 'alert');
    failed = true;
  }

  // The start box and the line under the picture stay this far inside the
  // picture's part of the page, which no touch button shares.
  const LINE_MARGIN = 4;

  // The start box sits over the lower part of the picture, where the title
  // has room, kept within the picture's part of the page (never over a
  // touch button, never out of the safe areas); smaller, then without its
  // help, where it would not fit. Before the picture has a place, in the
  // middle of the window.
  // The picture's part of the page, below the full screen button where that
  // stands alone in a corner over the picture (in a portal's frame).
  function lineRoom() {
    const {left, right, top, bottom} = stage.getBoundingClientRect();
    const corner = game.classList.contains('framed') && !game.classList.contains('touch') ?
        byId('menu-b').getBoundingClientRect() :
        null;
    return {left, right, top: corner ? Math.max(top, corner.bottom) : top, bottom};
  }

  function placeStart() {
    const box = canvas.getBoundingClientRect();
    if (box.width === 0 || start.hidden) return;
    const room = lineRoom();
    const width = room.right - room.left - 2 * LINE_MARGIN;
    const height = room.bottom - room.top - 2 * LINE_MARGIN;
    start.style.maxWidth = width + 'px';
    start.style.maxHeight = height + 'px';
    start.classList.remove('compact', 'brief');
    for (const smaller of ['compact', 'brief']) {
      if (start.scrollHeight <= start.clientHeight) break;
      start.classList.add(smaller);
    }
    // A centre that keeps the box between `least` and `most`.
    const within = (centre, least, size, most) =>
        Math.max(least + size / 2, Math.min(centre, most - size / 2));
    const [left, right] = [room.left + LINE_MARGIN, room.right - LINE_MARGIN];
    const [top, bottom] = [room.top + LINE_MARGIN, room.bottom - LINE_MARGIN];
    start.style.left = within(box.left + box.width / 2, left, start.offsetWidth, right) + 'px';
    start.style.top = within(box.top + box.height * 0.68, top, start.offsetHeight, bottom) + 'px';
  }

  // The line under the picture lies along the foot of the picture's part of
  // the page: below the picture where there is room, over its foot where
  // there is not, never over a touch button.
  function placeNote() {
    if (note.hidden) return;
    const room = lineRoom();
    note.style.left = room.left + 'px';
    note.style.right = note.style.bottom = 'auto';
    note.style.width = room.right - room.left + 'px';
    note.style.top = Math.max(room.top, room.bottom - note.offsetHeight) + 'px';
  }

  // A line under the picture: a demo's verdict, the end of the game, a
  // refusal that passes.
  function showNote(text, link) {
    clearTimeout(noticeTimer);
    note.textContent = text;
    if (link) {
      note.append(' ');
      note.append(link);
    }
    note.hidden = false;
    placeNote();
  }

  function notice(text) {
    showNote(text);
    noticeTimer = setTimeout(() => {
      note.hidden = true;
    }, NOTICE_MS);
  }

  // The game's first frame of a run is on the canvas.
  function firstFrame() {
    if (started) return;
    started = true;
    if (failed) return;
    if (replaying || welcomed) {
      start.hidden = true;
    } else {
      help.hidden = false;
      showStart('Click, tap or press a key to play.');
    }
    // Kept for play without the network, once the game runs: the worker's
    // downloads do not compete with the game's own start-up.
    setTimeout(keepOffline, 0);
  }

  // The player's first press: the start screen gives way to the game.
  function welcome() {
    if (welcomed) return;
    welcomed = true;
    if (started && !failed) start.hidden = true;
  }

  function checkBrowser() {
    if (location.protocol === 'file:') {
      fail(
          'a page opened as a file cannot load its game; serve the folder over HTTP ' +
          '(./web.sh, or any web server) and open it there');
    } else if (typeof WebAssembly !== 'object') {
      fail('this browser cannot run WebAssembly, which the game is made of');
    }
  }

  // ---- files of the page's own site -------------------------------------------

  // The files start-up asked for and how many have come, for the start screen.
  let filesAsked = 0, filesHad = 0;

  // Fetches a file of the page's folder, refusing other sites and redirects
  // (which fetch would otherwise follow to anywhere) and giving up on a
  // server that sends nothing for STALL_MS. `onBytes(count)` hears of every
  // part that arrives. Returns the response, its body as it comes, and
  // explain(error), which turns a failure of the body into the reason.
  async function open(path, onBytes) {
    // An address loses its tabs and line breaks on the way (a link's %0A
    // would fetch another file than the one named): such a name is refused.
    if (/[\u0000-\u001f\u007f]/.test(path))
      throw new Error('the name holds a control character, which no file of the site has');
    const url = new URL(path, document.baseURI);
    if (url.origin !== location.origin) throw new Error('not a file of this page\'s site');
    const controller = new AbortController();
    let timer = 0, stalled = false;
    const watch = () => {
      clearTimeout(timer);
      timer = setTimeout(() => {
        stalled = true;
        controller.abort();
      }, STALL_MS);
    };
    const explain = (error) => {
      clearTimeout(timer);
      if (stalled) return new Error('the server sent nothing for ' + STALL_MS / 1000 + ' s');
      return error instanceof Error ? error : new Error(String(error));
    };
    watch();
    let response;
    try {
      response = await fetch(
          url, {credentials: 'same-origin', redirect: 'manual', signal: controller.signal});
    } catch (error) {
      throw explain(error);
    }
    if (response.type === 'opaqueredirect' || (response.status >= 300 && response.status < 400)) {
      clearTimeout(timer);
      throw new Error(
          'the server sends it elsewhere, and the page reads only files of its ' +
          'own site, never following a redirect');
    }
    if (!response.ok) {
      clearTimeout(timer);
      throw new Error(('HTTP ' + response.status + ' ' + response.statusText).trim());
    }
    // Every part that comes restarts the watch.
    const body = response.body.pipeThrough(new TransformStream({
      transform: (part, sink) => {
        watch();
        if (onBytes) onBytes(part.length);
        sink.enqueue(part);
      },
      flush: () => clearTimeout(timer),
    }));
    return {
      response,
      body,
      explain,
      cancel: () => {
        clearTimeout(timer);
        controller.abort();
      },
    };
  }

  // The whole file, no larger than `maxBytes`; a larger one is refused as
  // `tooLarge` says, with its size ("larger than any demo (N bytes)").
  async function readWhole(path, maxBytes, tooLarge) {
    const file = await open(path);
    const claimed = Number(file.response.headers.get('Content-Length'));
    const encoded = file.response.headers.has('Content-Encoding');
    if (!encoded && claimed > maxBytes) {
      file.cancel();
      throw new Error(tooLarge + ' (' + claimed + ' bytes)');
    }
    const reader = file.body.getReader();
    const chunks = [];
    let total = 0;
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch (error) {
        throw file.explain(error);
      }
      if (part.done) break;
      total += part.value.length;
      if (total > maxBytes) {
        file.cancel();
        throw new Error(tooLarge + ' (over ' + maxBytes + ' bytes)');
      }
      chunks.push(part.value);
    }
    const bytes = new Uint8Array(total);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  // A file the game asks for; those of start-up count on the start screen.
  async function fetchBytes(
      path, maxBytes = MAX_FILE_BYTES, tooLarge = 'larger than any file of the game') {
    const loading = !started;
    if (loading) filesAsked++;
    const bytes = await readWhole(path, maxBytes, tooLarge);
    if (loading) {
      filesHad++;
      showStart(
          'Loading pictures and sounds: ' + filesHad + ' of ' + filesAsked, filesHad / filesAsked);
    }
    return bytes;
  }

  // The longest part of a broken script's own words that the line shows.
  const SCRIPT_ERROR_CHARS = 100;
  // zarnova.js asked for zarnova.wasm: the game's script runs.
  let gameAsked = false;

  // zarnova.js, fetched as every file of the game is (so that a server that
  // stalls or sends too much is given up on), then run. A script that cannot
  // run, or runs without starting the game, is said in one line.
  async function loadGame() {
    let text;
    try {
      text = new TextDecoder().decode(
          await readWhole('zarnova.js', MAX_FILE_BYTES, 'larger than any file of the game'));
    } catch (error) {
      fail('cannot load zarnova.js: ' + (error.message || error));
      return;
    }
    if (failed) return;
    let thrown = null;
    const heard = (event) => {
      if (thrown === null) thrown = event.message || String(event.error);
    };
    window.addEventListener('error', heard);
    const script = document.createElement('script');
    script.textContent = text;
    document.body.append(script);
    window.removeEventListener('error', heard);
    if (gameAsked) return;
    fail(
        'cannot load zarnova.js: ' +
        (thrown === null ? 'it does not start the game' :
                           'it is broken (' + thrown.slice(0, SCRIPT_ERROR_CHARS) + ')'));
  }

  // zarnova.wasm, compiled as it arrives, with its progress on the start
  // screen; then the game starts (zarnova.js's own start-up).
  async function instantiate(imports, receive) {
    gameAsked = true;
    if (failed) return;
    let file = null;
    try {
      let had = 0, size = 0;
      file = await open('zarnova.wasm', (count) => {
        had += count;
        const kb = Math.round(had / 1024);
        showStart(
            'Loading the game: ' + kb + (size ? ' of ' + Math.round(size / 1024) : '') + ' KB',
            size ? Math.min(had / size, 1) : null);
      });
      // A compressed transfer claims fewer bytes than arrive.
      if (!file.response.headers.has('Content-Encoding'))
        size = Number(file.response.headers.get('Content-Length')) || 0;
      showStart('Loading the game', size ? 0 : null);
      const wasm = new Response(file.body, {headers: {'Content-Type': 'application/wasm'}});
      const result = WebAssembly.instantiateStreaming ?
          await WebAssembly.instantiateStreaming(wasm, imports) :
          await WebAssembly.instantiate(await wasm.arrayBuffer(), imports);
      showStart('Starting the game');
      receive(result.instance, result.module);
    } catch (error) {
      const reason = file ? file.explain(error) : error;
      fail('cannot load zarnova.wasm: ' + (reason.message || reason));
    }
  }

  // ---- the picture in the visible part of the window ------------------------

  // The touch buttons stand below the picture (else beside it).
  let buttonsBelow = false;
  // Touch buttons are shown on touch screens and after a touch anywhere,
  // hidden after a key press and while a pad is plugged in.
  let touchWanted = navigator.maxTouchPoints > 0;
  let padsPlugged = 0;

  // The least room the touch buttons take: a column on each side of the
  // picture (two 48-pixel buttons side by side and their margins), or the
  // rows below it (CSS pixels). The picture takes all the rest.
  const SIDE_MIN = 112, BELOW_MIN = 208;

  // The picture-fitting rule of the desktop window (door/picture_fit.h: the
  // largest whole-number scale of 640 x 480 from 2x up, else the largest 4:3
  // box that fits, smoothed unless exactly 1x), compiled alone into a wasm
  // module of a few hundred bytes that the build writes here in hex: the page
  // is laid out before the game has loaded.
  const PICTURE_FIT_WASM = '@PICTURE_FIT_WASM@';
  let pictureFit = null;

  // The picture's place in device pixels in an area of that many CSS pixels;
  // none in a browser without WebAssembly, which cannot run the game anyway.
  function pictureIn(areaWidth, areaHeight) {
    const ratio = window.devicePixelRatio || 1;
    const outputWidth = Math.floor(areaWidth * ratio);
    const outputHeight = Math.floor(areaHeight * ratio);
    if (typeof WebAssembly !== 'object')
      return {x: 0, y: 0, width: 0, height: 0, sharp: false, outputWidth, outputHeight};
    if (!pictureFit) {
      const bytes = Uint8Array.from(PICTURE_FIT_WASM.match(/../g), (pair) => parseInt(pair, 16));
      pictureFit = new WebAssembly.Instance(new WebAssembly.Module(bytes), {}).exports;
    }
    const at = pictureFit.fit_picture(outputWidth, outputHeight);
    const [x, y, width, height, sharp] = new Int32Array(pictureFit.memory.buffer, at, 5);
    return {x, y, width, height, sharp: sharp !== 0, outputWidth, outputHeight};
  }

  // The grid takes the visual viewport (where the browser has one): the
  // part of the page actually on the screen, which on a phone can be smaller
  // than the window's inner size. With the touch buttons shown, they stand
  // beside the picture or below it, whichever leaves the larger picture
  // (below on a screen standing upright, beside on one lying wide, but for
  // some near-square screens), and the picture gets the largest place the
  // buttons' least room leaves, the buttons the rest.
  function layout() {
    const view = window.visualViewport;
    const width = view ? view.width : window.innerWidth;
    const height = view ? view.height : window.innerHeight;
    game.style.width = width + 'px';
    game.style.height = height + 'px';
    game.style.transform =
        view ? 'translate(' + view.offsetLeft + 'px, ' + view.offsetTop + 'px)' : '';
    const touch = touchWanted && padsPlugged === 0;
    if (game.classList.contains('touch') && !touch) releaseFingers();
    game.classList.toggle('touch', touch);
    // In another page's frame the full screen button stays, alone in a
    // corner: the keys may be the host's, and Alt+Enter may not reach us.
    game.classList.toggle('framed', framed);
    controls.hidden = !(touch || framed);
    buttonsBelow = false;
    if (touch) {
      const ratio = window.devicePixelRatio || 1;
      const style = getComputedStyle(game);
      const innerWidth = width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      const innerHeight = height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
      const beside = pictureIn(innerWidth - 2 * SIDE_MIN, innerHeight);
      const below = pictureIn(innerWidth, innerHeight - BELOW_MIN);
      buttonsBelow = below.width > beside.width || (below.width === beside.width && height > width);
      if (buttonsBelow) {
        game.style.setProperty('--stage-height', Math.ceil(below.height / ratio) + 'px');
      } else {
        const side = Math.max(SIDE_MIN, Math.floor((innerWidth - beside.width / ratio) / 2));
        game.style.setProperty('--side', side + 'px');
      }
    }
    game.classList.toggle('below', buttonsBelow);
    fit();
  }

  // The picture in its part of the grid, centred, or at the top when the
  // buttons are below it; placed on whole device pixels.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const area = stage.getBoundingClientRect();
    const origin = game.getBoundingClientRect();
    const picture = pictureIn(area.width, area.height);
    const atTop = buttonsBelow;
    const left = Math.round((area.left - origin.left) * ratio) + picture.x;
    const top = Math.round((area.top - origin.top) * ratio) + (atTop ? 0 : picture.y);
    const style = canvas.style;
    style.width = (picture.width / ratio) + 'px';
    style.height = (picture.height / ratio) + 'px';
    style.left = (left / ratio) + 'px';
    style.top = (top / ratio) + 'px';
    style.imageRendering = picture.sharp ? 'pixelated' : 'auto';
    placeStart();
    placeNote();
  }

  function showTouch(wanted) {
    if (touchWanted === wanted) return;
    touchWanted = wanted;
    layout();
  }

  // ---- touch: each finger by its pointer id -----------------------------------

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

  // ---- pads, through the Gamepad API ------------------------------------------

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

  // ---- the held keys the game reads once a pass ---------------------------------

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

  const heldBy = {touch: new Set(), pad: new Set()};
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
