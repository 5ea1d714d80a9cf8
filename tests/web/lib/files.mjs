// Small files made on the spot for the loaders' tests.

// A 24-bit Windows bitmap of the given size, every pixel one colour (0xRRGGBB).
export function bitmap(width, height, color = 0x808080) {
  const rowBytes = Math.ceil((width * 3) / 4) * 4;
  const pixelsAt = 14 + 40;
  const file = Buffer.alloc(pixelsAt + rowBytes * height);
  file.write('BM', 0, 'latin1');
  file.writeUInt32LE(file.length, 2);
  file.writeUInt32LE(pixelsAt, 10);
  file.writeUInt32LE(40, 14);  // BITMAPINFOHEADER
  file.writeInt32LE(width, 18);
  file.writeInt32LE(height, 22);
  file.writeUInt16LE(1, 26);   // planes
  file.writeUInt16LE(24, 28);  // bits a pixel
  file.writeUInt32LE(rowBytes * height, 34);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const at = pixelsAt + y * rowBytes + x * 3;
      file[at] = color & 0xff;
      file[at + 1] = (color >> 8) & 0xff;
      file[at + 2] = (color >> 16) & 0xff;
    }
  }
  return file;
}

// A WAV file of the given chunks, each [id, body].
function wav(chunks) {
  const parts = [Buffer.from('WAVE', 'latin1')];
  for (const [id, body] of chunks) {
    const header = Buffer.alloc(8);
    header.write(id, 0, 'latin1');
    header.writeUInt32LE(body.claimed ?? body.length, 4);
    parts.push(header, body);
  }
  const riff = Buffer.alloc(8);
  riff.write('RIFF', 0, 'latin1');
  const rest = Buffer.concat(parts);
  riff.writeUInt32LE(rest.length, 4);
  return Buffer.concat([riff, rest]);
}

// 8-bit mono PCM at 8000 Hz.
function pcmFormat() {
  const format = Buffer.alloc(16);
  format.writeUInt16LE(1, 0);  // PCM
  format.writeUInt16LE(1, 2);  // mono
  format.writeUInt32LE(8000, 4);
  format.writeUInt32LE(8000, 8);  // bytes a second
  format.writeUInt16LE(1, 12);    // bytes a frame
  format.writeUInt16LE(8, 14);    // bits a sample
  return format;
}

// A well-laid-out WAV file whose format chunk is all zeros: no decoder takes it.
export const nonsenseWav = () => wav([['fmt ', Buffer.alloc(16)], ['data', Buffer.alloc(8, 0x80)]]);

// A WAV file whose data chunk claims more bytes than follow it.
export function overclaimingWav() {
  const data = Buffer.alloc(10, 0x80);
  data.claimed = 1000;
  return wav([['fmt ', pcmFormat()], ['data', data]]);
}

// A WAV file of `seconds` of silence.
export const silentWav = (seconds) =>
    wav([['fmt ', pcmFormat()], ['data', Buffer.alloc(8000 * seconds, 0x80)]]);

// The start of a FLAC file: a format the browser might decode, but not one
// of the game's.
export const flac = () => Buffer.concat([Buffer.from('fLaC', 'latin1'), Buffer.alloc(60)]);

// The pixels of a 24-bit, bottom-up Windows bitmap (as zarnova-sim --shot
// writes them), as 0xRRGGBB numbers row by row from the top.
export function readBitmap(file) {
  const pixelsAt = file.readUInt32LE(10);
  const width = file.readInt32LE(18);
  const height = file.readInt32LE(22);
  if (file.readUInt16LE(28) !== 24 || height <= 0) throw new Error('not a 24-bit bottom-up bitmap');
  const rowBytes = Math.ceil((width * 3) / 4) * 4;
  const rgb = new Uint32Array(width * height);
  for (let y = 0; y < height; y++) {
    const row = pixelsAt + (height - 1 - y) * rowBytes;
    for (let x = 0; x < width; x++) {
      const at = row + x * 3;
      rgb[y * width + x] = (file[at + 2] << 16) | (file[at + 1] << 8) | file[at];
    }
  }
  return {width, height, rgb};
}
