// Decoding PNG files into R, G, B, A bytes, with node's own zlib: the
// screenshots Chromium takes (8-bit RGB or RGBA) and the icons libpng writes
// (those also with a palette of 1, 2, 4 or 8 bits a pixel, its transparency
// in a tRNS chunk); not interlaced.
import zlib from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
// Colour type: RGB, palette, RGBA; the samples a pixel.
const CHANNELS = {
  2: 3,
  3: 1,
  6: 4
};
const PALETTE = 3;

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the per-row filters: None, Sub, Up, Average, Paeth, over rows of
// `stride` bytes whose pixels take `step` bytes (1 when they take less).
function unfilter(data, stride, height, step) {
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = data[y * (stride + 1)];
    const line = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const left = i >= step ? out[i - step] : 0;
      const upperLeft = i >= step ? above[i - step] : 0;
      const predictor =
          [0, left, above[i], (left + above[i]) >> 1, paeth(left, above[i], upperLeft)][filter];
      if (predictor === undefined) throw new Error(`PNG row filter ${filter} is not known`);
      out[i] = (line[i] + predictor) & 0xff;
    }
  }
  return rows;
}

export function decodePng(png) {
  if (!png.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG');
  let width = 0, height = 0, depth = 0, colourType = 0, channels = 0;
  let palette = Buffer.alloc(0), opacity = Buffer.alloc(0);
  const idat = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      [depth, colourType] = [body[8], body[9]];
      channels = CHANNELS[colourType];
      const depthRead = depth === 8 || (colourType === PALETTE && [1, 2, 4].includes(depth));
      if (!depthRead || !channels || body[12] !== 0) {
        throw new Error(`PNG of depth ${depth}, colour type ${colourType}, interlace ${
            body[12]} is not read here`);
      }
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'tRNS') {
      opacity = body;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const stride = Math.ceil(width * channels * depth / 8);
  const rows = unfilter(
      zlib.inflateSync(Buffer.concat(idat)), stride, height, Math.max(1, channels * depth / 8));
  const pixels = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const i = y * width + x;
      if (colourType === PALETTE) {
        const bit = x * depth;
        const byte = rows[y * stride + (bit >> 3)];
        const index = (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        palette.copy(pixels, i * 4, index * 3, index * 3 + 3);
        pixels[i * 4 + 3] = index < opacity.length ? opacity[index] : 255;
      } else {
        const at = y * stride + x * channels;
        rows.copy(pixels, i * 4, at, at + 3);
        pixels[i * 4 + 3] = channels === 4 ? rows[at + 3] : 255;
      }
    }
  }
  return {width, height, pixels};
}
