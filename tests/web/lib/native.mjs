// The desktop's tools beside the page: zarnova-demo verify, zarnova-sim's
// last frame of a demo and zarnova-gen-icon, from the native build
// (ZARNOVA_NATIVE_BUILD, else build/), and the held keys of a demo file.
import {execFile} from 'node:child_process';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';

import {readBitmap} from './files.mjs';

const run = promisify(execFile);
export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const NATIVE_BUILD = process.env.ZARNOVA_NATIVE_BUILD ?? path.join(ROOT, 'build');

// What the desktop's headless replay says: "FILE: every hash matches: N
// passes, final hash H"; null with its words when it says anything else.
export async function verifyNatively(file) {
  const {stdout} = await run(path.join(NATIVE_BUILD, 'zarnova-demo'), [
                     'verify', file
                   ]).catch((failure) => ({stdout: failure.stdout + failure.stderr}));
  const found = stdout.match(/every hash matches: (\d+) passes, final hash ([0-9a-f]{16})/);
  return found ? {passes: Number(found[1]), hash: found[2]} : {said: stdout};
}

// The game the page recorded (?record), whose bytes the page leaves in
// window.zarnovaRecording, replayed by zarnova-demo verify: its bytes, and
// what verify said ({passes, hash} when every hash matched).
export async function verifyRecording(page) {
  const bytes = Buffer.from(await page.evaluate(() => Array.from(window.zarnovaRecording)));
  const native = await inTemporaryFolder(async (folder) => {
    const file = path.join(folder, 'recorded.zdm');
    await fs.writeFile(file, bytes);
    return verifyNatively(file);
  });
  return {bytes, native};
}

// Runs `body(folder)` in a temporary folder, removed afterwards.
export async function inTemporaryFolder(body) {
  const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'zarnova-web-'));
  try {
    return await body(folder);
  } finally {
    await fs.rm(folder, {recursive: true, force: true});
  }
}

// The frame zarnova-sim shows after the demo's last pass, with the game's
// own foell.bmp beside it.
export function lastFrameNatively(file, passes) {
  return inTemporaryFolder(async (folder) => {
    await fs.copyFile(path.join(NATIVE_BUILD, 'foell.bmp'), path.join(folder, 'foell.bmp'));
    const bmp = path.join(folder, 'last.bmp');
    await run(
        path.join(NATIVE_BUILD, 'zarnova-sim'), ['--demo', file, '--shot', `${passes}:${bmp}`],
        {cwd: folder});
    return readBitmap(await fs.readFile(bmp));
  });
}

// The icon zarnova-gen-icon draws at that size, as PNG bytes.
export function iconNatively(size) {
  return inTemporaryFolder(async (folder) => {
    const png = path.join(folder, 'icon.png');
    await run(path.join(NATIVE_BUILD, 'zarnova-gen-icon'), [png, String(size)]);
    return fs.readFile(png);
  });
}

// The held keys of a demo file (docs/demo-format.md) as runs of passes:
// [{held, length}], `held` a PassInput's bits.
export function demoRuns(bytes) {
  let at = 20 + bytes[19] + 4;  // past the magic, version, seed, start and passes
  const varint = () => {
    let value = 0, shift = 0, byte;
    do {
      byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      shift += 7;
    } while (byte & 0x80);
    return value;
  };
  const runs = [];
  for (let count = varint(); count > 0; count--) runs.push({held: varint(), length: varint()});
  return runs;
}

// The bits of the game's keys in a PassInput (src/platform/pass_input.h).
export const KEY_BITS = {
  esc: 1 << 0,
  enter: 1 << 4,
  ctrl: 1 << 5,
  l: 1 << 6,
  space: 1 << 7,
  left: 1 << 8,
  right: 1 << 9,
};
