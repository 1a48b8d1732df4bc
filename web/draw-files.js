// The person's own fonts and pictures: read in the page, converted by the library's font and
// picture code in the worker, and written to its file system under the names scripts use.
import { escape } from "./draw-editor.js";
import { gunzip } from "./draw-share.js";

const kLargestSource = 32 << 20; // as the font tool reads at most
const kFnt8x16Bytes = 4103; // a 16x24 font's file is longer
const kFontEffects = { bold: 1, hollow: 2, shadow: 4 }; // zkd_build_font's bits

const isGzip = b => b[0] === 0x1f && b[1] === 0x8b;
const stemOf = name => {
  const stem = name.replace(/\.gz$/i, "").replace(/\.[^.]*$/, "").replace(/[^A-Za-z0-9_-]/g, "_");
  return stem || "file";
};

// The palette of a palette PNG (colour type 3), three bytes an entry; empty otherwise.
function pngPalette(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.length < 33 || bytes[25] !== 3) return new Uint8Array(0);
  for (let at = 8; at + 8 <= bytes.length;) {
    const size = view.getUint32(at), kind = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    if (kind === "PLTE") return bytes.slice(at + 8, at + 8 + size);
    if (kind === "IDAT") break;
    at += 12 + size;
  }
  return new Uint8Array(0);
}

// The browser decodes the PNG; the colours are taken as stored, not colour-managed.
async function pngPixels(bytes) {
  const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
    { colorSpaceConversion: "none", premultiplyAlpha: "none" });
  const { width, height } = bitmap;
  if (width !== 640 || height !== 480) {
    bitmap.close();
    throw new Error(`the picture must be 640x480, not ${width}x${height}`);
  }
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext("2d", { willReadFrequently: true });
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  return { width, height, rgba: new Uint8Array(context.getImageData(0, 0, width, height).data.buffer) };
}

const pngUrl = bytes => URL.createObjectURL(new Blob([bytes], { type: "image/png" }));

export class Files {
  constructor({ engine, list, count, options, fontNames, onChange, onPick }) {
    Object.assign(this, { engine, list, count, options, fontNames, onChange, onPick });
    this.entries = new Map(); // lower-case name -> entry
    list.addEventListener("click", e => {
      const remove = e.target.closest("[data-remove]")?.dataset.remove;
      if (remove) this.remove(remove);
      const line = e.target.closest("[data-line]")?.dataset.line;
      if (line) onPick(line);
    });
  }

  effects() {
    let bits = 0;
    for (const [name, bit] of Object.entries(kFontEffects)) if (this.options[name].checked) bits |= bit;
    return bits;
  }

  // A font's name, away from the demo's own, which the console always takes first.
  fontName(stem) {
    const taken = new Set(this.fontNames().map(n => n.toLowerCase()));
    let name = stem + ".fnt";
    for (let i = 2; taken.has(name.toLowerCase()); ++i) name = `${stem}-${i}.fnt`;
    return name;
  }

  async convert(file) {
    let bytes = new Uint8Array(await file.arrayBuffer());
    const lower = file.name.toLowerCase(), stem = stemOf(file.name);
    if (lower.endsWith(".fnt")) {
      const { sheet } = await this.engine.fontSheet(bytes);
      return { name: this.fontName(stem), kind: "font", big: bytes.length > kFnt8x16Bytes, bytes,
        note: "as it is", preview: pngUrl(sheet) };
    }
    if (/\.(bdf|psfu?)(\.gz)?$/.test(lower) || isGzip(bytes)) {
      if (isGzip(bytes)) bytes = await gunzip(bytes, kLargestSource);
      const cell = Number(this.options.cell.value);
      const built = await this.engine.buildFont(bytes, cell, this.effects());
      const { sheet } = await this.engine.fontSheet(built.file);
      return { name: this.fontName(stem), kind: "font", big: cell === 24, bytes: built.file,
        note: built.note, preview: pngUrl(sheet) };
    }
    if (lower.endsWith(".vgx")) return { name: stem + ".VGX", kind: "picture", bytes, note: "as it is" };
    if (lower.endsWith(".png")) {
      const { width, height, rgba } = await pngPixels(bytes);
      const made = await this.engine.picture(rgba, width, height, pngPalette(bytes));
      return { name: stem + ".VGX", kind: "picture", bytes: made.file, note: made.note, preview: pngUrl(bytes) };
    }
    throw new Error("not a font (.FNT, BDF, PSF) or a picture (.VGX, PNG)");
  }

  async add(files) {
    for (const file of files) {
      let entry;
      try {
        entry = await this.convert(file);
        await this.engine.put(entry.name, entry.bytes);
      } catch (e) {
        entry = { name: file.name, failed: e.message };
      }
      entry.from = file.name;
      const old = this.entries.get(entry.name.toLowerCase());
      if (old?.preview) URL.revokeObjectURL(old.preview);
      this.entries.set(entry.name.toLowerCase(), entry);
    }
    this.show();
    this.onChange();
  }

  async remove(name) {
    const entry = this.entries.get(name);
    if (!entry) return;
    this.entries.delete(name);
    if (entry.preview) URL.revokeObjectURL(entry.preview);
    if (!entry.failed) await this.engine.remove(entry.name);
    this.show();
    this.onChange();
  }

  usage(entry) {
    if (entry.kind === "picture") return `VGXLOAD "${entry.name.replace(/\.VGX$/, "")}" 0`;
    return entry.big ? `ZK16x24P ${entry.name} 0 "Hello" 20 20 18 0 15` : `ZK8x16P ${entry.name} 0 "Hello" 20 20 10 0 15`;
  }

  show() {
    const entries = [...this.entries.values()];
    this.count.textContent = entries.length || "";
    this.list.innerHTML = entries.map(e => {
      const key = escape(e.name.toLowerCase());
      const remove = `<button class="remove" type="button" data-remove="${key}" aria-label="Remove ${escape(e.name)}">Remove</button>`;
      if (e.failed)
        return `<li class="failed"><div class="about"><b>${escape(e.from)}</b><div>Not added: ${escape(e.failed)}</div></div>${remove}</li>`;
      const preview = e.preview ? `<img src="${e.preview}" alt="">` : "";
      const line = this.usage(e);
      return `<li>${preview}<div class="about"><b>${escape(e.name)}</b><div>from ${escape(e.from)}: ${escape(e.note)}</div>` +
        `<div><button class="link" type="button" data-line="${escape(line)}">${escape(line)}</button></div></div>${remove}</li>`;
    }).join("");
  }
}
