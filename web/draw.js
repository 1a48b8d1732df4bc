// The playground page: the script on the left, run by the library in a worker as it is
// typed, the screen it leaves on the right, the reference and the person's files below the
// script. `window.zelkorDraw.run(text)` runs any script the same way and resolves to
// {png, errors}: png the bytes `zelkor-draw --out` writes, errors [{line, message}].
import { Editor, escape } from "./draw-editor.js";
import { Engine } from "./draw-engine.js";
import { Files } from "./draw-files.js";
import { filterCommands, showCommands, showFonts, showRenderers } from "./draw-reference.js";
import { pack, packedIn, unpack } from "./draw-share.js";

const $ = id => document.getElementById(id);
const kTypingMs = 120;   // the pause in typing before a redraw
const kLinkMs = 400;     // ... and before the URL follows the script
const kDefaultExample = "fonts.zk";

const engine = new Engine();
const canvas = $("picture");
const context = canvas.getContext("2d", { alpha: false });

// ---- running and showing

// A run as the page shows it: the console's errors, then a platform error on its line.
async function runScript(text) {
  const r = await engine.run(text);
  const errors = r.errors.slice();
  if (r.fatal) errors.push({ line: r.fatalLine, message: r.fatal });
  const warnings = r.err.split("\n").map(l => /^script:(\d+): warning: (.*)$/.exec(l)).filter(Boolean)
    .map(m => ({ line: Number(m[1]), message: m[2] }));
  return { ...r, errors, warnings };
}

let shown = null;      // the result on the canvas
let draws = 0;
let latest = "";       // the text the editor last asked for
let running = false;

async function showPicture(png, border) {
  const bitmap = await createImageBitmap(new Blob([png], { type: "image/png" }),
    { colorSpaceConversion: "none", premultiplyAlpha: "none" });
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  $("frame").style.setProperty("--border", "#" + border.toString(16).padStart(6, "0"));
}

// Draws the editor's text; while a run is in the worker, only the latest text waits.
async function redraw() {
  if (running) return;
  running = true;
  try {
    while (shown?.text !== latest) {
      await engine.ready;
      const text = latest, asked = performance.now();
      let result;
      try {
        result = await runScript(text);
      } catch (e) {
        result = { text, failed: e.message, errors: [{ line: 0, message: e.message }], warnings: [], out: "", shots: [] };
      }
      result.text = text;
      if (result.png) await showPicture(result.png, result.border);
      result.shownMs = performance.now() - asked;
      shown = result;
      ++draws;
      report(result);
    }
  } finally {
    running = false;
  }
}

let typing = 0;
function edited(text) {
  latest = text;
  const picked = $("example");
  if (picked.value && examples.get(picked.value) !== text) picked.value = "";
  clearTimeout(typing);
  typing = setTimeout(redraw, kTypingMs);
  keepInUrl(text);
}

function report(r) {
  editor.setMarks([...r.errors.map(e => ({ ...e, kind: "error" })),
    ...r.warnings.map(w => ({ ...w, kind: "warning" }))]);
  const status = $("status");
  const parts = [];
  if (r.png) parts.push(`<span class="time">Drawn in ${Math.round(r.shownMs)} ms</span>`);
  const lined = r.errors.filter(e => e.line > 0);
  if (lined.length)
    parts.push(`<button class="pill errors" type="button" data-line="${lined[0].line}">${lined.length} error${lined.length > 1 ? "s" : ""}, line ${lined[0].line}</button>`);
  for (const e of r.errors.filter(e => e.line <= 0)) parts.push(`<span class="pill errors">${escape(e.message)}</span>`);
  if (r.warnings.length)
    parts.push(`<button class="pill warnings" type="button" data-line="${r.warnings[0].line}">${r.warnings.length} warning${r.warnings.length > 1 ? "s" : ""}</button>`);
  if (!r.errors.length && !r.warnings.length) parts.push('<span class="okay">No errors</span>');
  status.innerHTML = parts.join("");
  showOutput(r);
}

function showOutput(r) {
  let html = "";
  const item = (cls, line, text) => `<div class="item ${cls}">${line > 0 ? `<span class="line-link" data-line="${line}">line ${line}</span>: ` : ""}${escape(text)}</div>`;
  if (r.errors.length) html += "<h4>Errors</h4>" + r.errors.map(e => item("error", e.line, e.message)).join("");
  if (r.warnings.length) html += "<h4>Warnings</h4>" + r.warnings.map(w => item("warning", w.line, w.message)).join("");
  if (r.shots?.length) {
    html += "<h4>Shots</h4>" + r.shots.map(s => `<div class="item"><a href="${URL.createObjectURL(new Blob([s.bytes], { type: "image/png" }))}" download="${escape(s.name)}">${escape(s.name)}</a></div>`).join("");
  }
  const printed = (r.out || "").trimEnd();
  html += "<h4>What the commands printed</h4>" + (printed ? printed.split("\n").map(l => item("", 0, l)).join("") : '<div class="item">nothing</div>');
  $("output").innerHTML = html;
  const count = $("output-count");
  count.textContent = r.errors.length + r.warnings.length || "";
  count.classList.toggle("bad", r.errors.length > 0);
}

for (const box of [$("status"), $("output")])
  box.addEventListener("click", e => {
    const line = Number(e.target.closest("[data-line]")?.dataset.line);
    if (line > 0) editor.goto(line);
  });

// ---- the editor

const editor = new Editor({ source: $("source"), mirror: $("mirror"), gutter: $("gutter"),
  hint: $("hint"), onChange: edited });
$("source").addEventListener("keydown", e => {
  if ((e.ctrlKey || e.metaKey) && e.key === "Enter") {
    e.preventDefault();
    clearTimeout(typing);
    redraw();
  } else if ((e.ctrlKey || e.metaKey) && e.key === "s") {
    e.preventDefault();
    downloadScript();
  }
});

// ---- the picture's size: each pixel a whole number of device pixels where that fills most
// of the room, else the picture fitted to it.

function layout() {
  const ratio = devicePixelRatio || 1, narrow = innerWidth <= 900;
  const stage = $("stage"), frame = $("frame");
  const padding = el => parseFloat(getComputedStyle(el).paddingLeft) || 0;
  const pad = 2 * padding(stage) + 2 * padding(frame);
  // On a wide screen the script keeps at least this much room beside the picture: more when
  // the picture is enlarged, less to keep it at its own size.
  const left = n => (n > ratio ? 480 : 340);
  const room = n => narrow ? { w: stage.clientWidth - pad, h: Infinity }
    : { w: innerWidth - left(n) - pad,
        h: innerHeight - document.querySelector(".bar").offsetHeight - $("status").offsetHeight - pad };
  let whole = 8;
  while (whole > 1 && (640 * whole / ratio > room(whole).w || 480 * whole / ratio > room(whole).h)) --whole;
  const r = room(whole);
  let width = 640 * whole / ratio;
  // Fitted instead where not even one device pixel a pixel fits, or on a phone's dense
  // screen where whole pixels would leave most of the width empty.
  const fit = Math.min(r.w, r.h * 4 / 3);
  if (width > fit || (narrow && width < 0.75 * fit)) width = fit;
  canvas.style.width = width + "px";
  canvas.style.height = width * 3 / 4 + "px";
  // Enlarged: pixels as blocks; reduced: smoothed, so thin lines do not vanish.
  canvas.style.imageRendering = width * ratio >= 640 ? "pixelated" : "auto";
}
addEventListener("resize", layout);

// ---- the script in the URL

let linking = 0;
function keepInUrl(text) {
  clearTimeout(linking);
  linking = setTimeout(async () => {
    history.replaceState(null, "", "#s=" + await pack(text));
  }, kLinkMs);
}

async function linkNow() {
  clearTimeout(linking);
  history.replaceState(null, "", "#s=" + await pack(editor.text));
  return location.href;
}

// ---- examples, downloads, sharing

const examples = new Map();
async function example(name) {
  if (!examples.has(name)) {
    const response = await fetch("examples/" + encodeURIComponent(name));
    if (!response.ok) throw new Error(`examples/${name}: ${response.status}`);
    examples.set(name, await response.text());
  }
  return examples.get(name);
}

async function openExample(name, quietly = false) {
  const text = await example(name);
  $("example").value = name;
  editor.setText(text, quietly);
}

$("example").addEventListener("change", e => { if (e.target.value) openExample(e.target.value); });
document.addEventListener("click", e => {
  const name = e.target.closest("[data-example]")?.dataset.example;
  if (name) openExample(name);
});

function save(bytes, name, type) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}
const stem = () => ($("example").value || "zelkor-draw").replace(/\.zk$/, "");
$("download-png").addEventListener("click", () => { if (shown?.png) save(shown.png, stem() + ".png", "image/png"); });
function downloadScript() { save(new TextEncoder().encode(editor.text), stem() + ".zk", "text/plain"); }
$("download-script").addEventListener("click", downloadScript);

let toastTimer = 0;
function toast(text) {
  const t = $("toast");
  t.textContent = text;
  t.hidden = false;
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => { t.hidden = true; }, 2200);
}
$("share").addEventListener("click", async () => {
  const url = await linkNow();
  try {
    await navigator.clipboard.writeText(url);
    toast("Link copied: it opens this script and its picture");
  } catch {
    toast("The address bar holds the link to this script");
  }
});

// ---- reference tabs

const tabs = [...document.querySelectorAll('[role="tab"]')];
function select(tab) {
  for (const t of tabs) {
    const on = t === tab;
    t.setAttribute("aria-selected", String(on));
    t.tabIndex = on ? 0 : -1;
    $(t.getAttribute("aria-controls")).hidden = !on;
  }
}
for (const t of tabs) {
  t.addEventListener("click", () => select(t));
  t.addEventListener("keydown", e => {
    const step = { ArrowRight: 1, ArrowLeft: -1 }[e.key];
    if (!step) return;
    const next = tabs[(tabs.indexOf(t) + step + tabs.length) % tabs.length];
    next.focus();
    select(next);
  });
}
select(tabs[0]);
const addLine = line => editor.insertLine(line);

// ---- your files

let fontNames = [];
const files = new Files({
  engine, list: $("file-list"), count: $("files-count"), fontNames: () => fontNames,
  options: { cell: $("cell"), bold: $("fx-bold"), hollow: $("fx-hollow"), shadow: $("fx-shadow") },
  onChange: () => { shown = null; redraw(); }, onPick: addLine,
});
$("files").addEventListener("change", e => { files.add([...e.target.files]); e.target.value = ""; });
let dragDepth = 0;
addEventListener("dragenter", e => {
  if (![...e.dataTransfer.types].includes("Files")) return;
  ++dragDepth;
  $("dropping").hidden = false;
});
addEventListener("dragleave", () => { if (--dragDepth <= 0) { dragDepth = 0; $("dropping").hidden = true; } });
addEventListener("dragover", e => e.preventDefault());
addEventListener("drop", e => {
  e.preventDefault();
  dragDepth = 0;
  $("dropping").hidden = true;
  if (e.dataTransfer.files.length) {
    select($("tab-files"));
    files.add([...e.dataTransfer.files]);
  }
});

// ---- start

async function start() {
  layout();
  const names = await fetch("examples/index.json").then(r => r.json());
  $("example").innerHTML = '<option value="" disabled>your script</option>' +
    names.map(n => `<option value="${escape(n)}">${escape(n)}</option>`).join("");
  const packed = packedIn(location.hash);
  let text = null;
  if (packed) {
    try {
      text = await unpack(packed);
      $("example").value = "";
    } catch (e) {
      toast("The link's script could not be read: " + e.message);
    }
  }
  if (text === null) await openExample(names.includes(kDefaultExample) ? kDefaultExample : names[0], true);
  else editor.setText(text, true);

  const reference = await engine.reference();
  fontNames = reference.fonts.map(f => f.name);
  editor.setCommands(reference.commands);
  showCommands($("commands"), reference.commands, name => addLine(name + " "));
  showRenderers($("naming"), $("renderers"), reference.renderers, addLine);
  showFonts($("fonts"), reference.fonts, addLine);
  $("help").textContent = reference.help;
  $("filter").addEventListener("input", e => filterCommands($("commands"), e.target.value));
  layout();
}

addEventListener("hashchange", async () => {
  const packed = packedIn(location.hash);
  if (!packed) return;
  const text = await unpack(packed).catch(() => null);
  if (text !== null && text !== editor.text) editor.setText(text, true);
});

const started = start();

window.zelkorDraw = {
  // Runs a script as the page does, without touching the editor.
  async run(text) {
    const r = await runScript(text);
    return { png: r.png, errors: r.errors };
  },
  // Resolves once the editor's script (the example, or the link's) is on the canvas.
  ready: started.then(() => new Promise(resolve => {
    const check = () => (shown && shown.text === editor.text ? resolve() : setTimeout(check, 20));
    check();
  })),
  // The result on the canvas; ms from asking for the run to the picture drawn, workerMs the
  // run in the worker.
  get shown() {
    return shown && { png: shown.png, errors: shown.errors, warnings: shown.warnings, text: shown.text,
      ms: shown.shownMs, workerMs: shown.ms };
  },
  get draws() { return draws; },
  link: linkNow,
};
