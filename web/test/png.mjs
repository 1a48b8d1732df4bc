// Decodes the PNGs the tests meet (palette images from the program, RGB(A) page screenshots)
// to RGBA, a palette image also to its indices and palette. Non-interlaced, 8 bits a channel
// or 1-8 bit palette indices.
import { createHash } from "node:crypto";
import { inflateSync } from "node:zlib";

export function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, depth = 0, type = 0, palette = null;
  const idat = [];
  while (pos < buffer.length) {
    const size = buffer.readUInt32BE(pos);
    const kind = buffer.toString("latin1", pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + size);
    if (kind === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      type = data[9];
      if (data[12] !== 0) throw new Error("interlaced PNG");
    } else if (kind === "PLTE") {
      palette = data;
    } else if (kind === "IDAT") {
      idat.push(data);
    }
    pos += 12 + size;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
  const bpp = Math.max(1, (channels * depth) >> 3);
  const stride = (width * channels * depth + 7) >> 3;
  const raw = inflateSync(Buffer.concat(idat));
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? out[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = (line[i] + p) & 255;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  const indices = type === 3 ? new Uint8Array(width * height) : null;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4, row = y * stride;
      if (type === 3) {
        const bit = x * depth;
        const index = (rows[row + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        indices[y * width + x] = index;
        rgba.set([palette[3 * index], palette[3 * index + 1], palette[3 * index + 2], 255], o);
      } else if (type === 2 || type === 6) {
        const i = row + x * channels;
        rgba.set([rows[i], rows[i + 1], rows[i + 2], type === 6 ? rows[i + 3] : 255], o);
      } else {
        throw new Error("PNG colour type " + type);
      }
    }
  }
  return { width, height, rgba, indices, palette };
}

// A shot's sum as the golden sums take it (scripts/seen-sums.sh): of a PNG's colour numbers
// and palette, of any other file's bytes.
export function seenSum(name, bytes) {
  const hash = createHash("sha256");
  if (!name.endsWith(".png")) return hash.update(bytes).digest("hex");
  const { indices, palette } = decodePng(Buffer.from(bytes));
  if (!indices) throw new Error(name + " is not a palette PNG");
  return hash.update(indices).update(palette).digest("hex");
}
