// The start screen, the lines the page says when the game cannot load, and
// the passing notes under the picture.
// A part of page.js, pieced into its closure at build time (see page.js).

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
