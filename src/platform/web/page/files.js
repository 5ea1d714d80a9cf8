// The files of the page's own site, and the game loaded from them.
// A part of page.js, pieced into its closure at build time (see page.js).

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
