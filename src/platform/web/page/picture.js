// The picture in the visible part of the window, and the touch buttons
// beside or below it.
// A part of page.js, pieced into its closure at build time (see page.js).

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
