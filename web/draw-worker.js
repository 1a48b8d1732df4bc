"use strict";
// The playground's worker: it owns the WebAssembly module (zelkor-draw.js) and its file
// system, and answers the page's requests one at a time, so a long script never holds up
// the editor. Requests are {id, op, ...}; each gets one answer {id, ...} or {id, failed}.

// What the module hands back during the call in progress (web/draw_bridge.cpp).
let answer = null;
const sink = {
  badLine(line, message) { answer.errors.push({ line, message }); },
  ran(status, png, border, fatal, fatalLine, out, err) {
    Object.assign(answer, { status, png, border, fatal, fatalLine, out, err });
  },
  command(family, name, signature, help, more) {
    answer.commands.push({ family, name, signature, help, more, params: [] });
  },
  param(shown) { answer.commands[answer.commands.length - 1].params.push(shown); },
  renderer(name, source, suffix, shape, spacing) {
    answer.renderers.push({ name, source, suffix, shape, spacing });
  },
  font(name, width, height) { answer.fonts.push({ name, width, height }); },
  help(text) { answer.help = text; },
  converted(file, note) { Object.assign(answer, { file, note }); },
  sheet(png) { answer.sheet = png; },
  failed(message) { answer.failed = message; },
};

const kUser = "/user", kShots = "/shots";

// Bytes (or a string, as UTF-8) in the module's memory for the length of `call`.
function withBytes(data, call) {
  const bytes = typeof data === "string" ? new TextEncoder().encode(data) : data;
  const at = Module._malloc(Math.max(1, bytes.length));
  HEAPU8.set(bytes, at);
  try {
    return call(at, bytes.length);
  } finally {
    Module._free(at);
  }
}

function clearShots() {
  for (const name of FS.readdir(kShots)) if (name !== "." && name !== "..") FS.unlink(kShots + "/" + name);
}

const ops = {
  run({ text }) {
    clearShots();
    const t0 = performance.now();
    withBytes(text, (at, size) => Module._zkd_run(at, size));
    answer.ms = performance.now() - t0;
    answer.shots = FS.readdir(kShots).filter(n => n !== "." && n !== "..").sort()
      .map(name => ({ name, bytes: FS.readFile(kShots + "/" + name) }));
  },
  reference() {
    Object.assign(answer, { commands: [], renderers: [], fonts: [] });
    Module._zkd_reference();
  },
  // A person's file, kept under /user for the scripts to name.
  put({ name, bytes }) { FS.writeFile(kUser + "/" + name, bytes); },
  remove({ name }) { FS.unlink(kUser + "/" + name); },
  buildFont({ bytes, cellHeight, effects }) {
    withBytes(bytes, (at, size) => Module._zkd_build_font(at, size, cellHeight, effects));
  },
  fontSheet({ bytes }) { withBytes(bytes, (at, size) => Module._zkd_font_sheet(at, size)); },
  picture({ rgba, width, height, palette }) {
    withBytes(rgba, (pixels) => withBytes(palette, (entries, size) =>
      Module._zkd_picture(pixels, width, height, entries, size / 3)));
  },
};

const pending = [];
let ready = false;

function handle({ id, op, ...request }) {
  answer = { id, errors: [] };
  try {
    ops[op](request);
  } catch (e) {
    answer.failed = String(e && e.message || e);
  }
  const transfer = [answer.png, answer.file, answer.sheet].filter(Boolean).map(b => b.buffer);
  for (const shot of answer.shots || []) transfer.push(shot.bytes.buffer);
  postMessage(answer, transfer);
  answer = null;
}

onmessage = e => (ready ? handle(e.data) : pending.push(e.data));

var Module = {
  print: text => console.log(text),
  printErr: text => console.error(text),
  onRuntimeInitialized() {
    FS.mkdir(kUser);
    FS.mkdir(kShots);
    ready = true;
    postMessage({ ready: true });
    for (const request of pending.splice(0)) handle(request);
  },
};
importScripts("zelkor-draw.js");
