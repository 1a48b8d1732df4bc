// Figures of the playground page: the download of each page (bytes, and gzipped as a server
// would send them; zelkor.data is the one both pages load), and how long a script of 100 library calls takes to redraw: in the
// worker, through zelkorDraw.run, and from an edit to the picture on the canvas.
// Run after scripts/web-build.sh: node web/measure-draw.mjs
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { launch, open, root, serve } from "./test/browser.mjs";

const site = path.join(process.env.ZK_WEB_DIR || path.join(root, "build-web"), "dist");
const kRounds = 20;

// The demo's page downloads one of its two modules: the one for promise integration where the
// browser has it, the Asyncify one elsewhere.
for (const [page, files] of [
  ["index.html", ["zelkor-jspi.wasm", "zelkor-jspi.js", "zelkor.data", "index.html"]],
  ["index.html (Asyncify)", ["zelkor.wasm", "zelkor.js", "zelkor.data", "index.html"]],
  ["draw.html", ["zelkor-draw.wasm", "zelkor-draw.js", "zelkor.data", "draw.html", "draw.css",
    ...readdirSync(site).filter(n => /^draw.*\.js$/.test(n)).sort()]]]) {
  let raw = 0, zipped = 0;
  for (const f of files) {
    const bytes = readFileSync(path.join(site, f));
    const z = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    zipped += z;
    console.log(`${page} ${f}: ${statSync(path.join(site, f)).size} bytes, ${z} gzipped`);
  }
  console.log(`${page} in all: ${raw} bytes, ${zipped} gzipped`);
}

// The example scripts' calls, over and over, to 100 lines.
const calls = readdirSync(path.join(root, "docs/draw")).filter(n => n.endsWith(".zk")).sort()
  .flatMap(n => readFileSync(path.join(root, "docs/draw", n), "utf8").split("\n"))
  .filter(l => l.trim() && !l.trim().startsWith("#"));
const script = Array.from({ length: 100 }, (_, i) => calls[i % calls.length]).join("\n");

// The editor's text replaced, as typing it would; resolves once its picture is on the canvas.
async function edit(page, text) {
  await page.evaluate(t => {
    const s = document.getElementById("source");
    s.value = t;
    s.dispatchEvent(new Event("input"));
  }, text);
  await page.waitForFunction(t => zelkorDraw.shown?.text === t, { polling: 10 }, text);
}

const median = xs => xs.slice().sort((a, b) => a - b)[xs.length >> 1];
const summary = xs => `median ${median(xs).toFixed(1)} ms, slowest ${Math.max(...xs).toFixed(1)} ms`;

const server = await serve();
const browser = await launch();
try {
  const { page } = await open(browser, server.base + "draw.html", { width: 1280, height: 800 });
  await page.evaluate(() => zelkorDraw.ready);
  const runs = await page.evaluate(async (text, rounds) => {
    const out = [];
    for (let i = 0; i < rounds + 2; ++i) {
      const t0 = performance.now();
      const { errors } = await zelkorDraw.run(text);
      if (errors.length) throw new Error("the script has errors: " + JSON.stringify(errors));
      out.push(performance.now() - t0);
    }
    return out.slice(2);
  }, script, kRounds);
  console.log(`100 calls through zelkorDraw.run: ${summary(runs)}`);

  // An edit at the end of the script, then the time from the run being asked for to the
  // picture drawn on the canvas (the page's own figure, which leaves out the typing pause).
  await edit(page, script);
  const shown = [], worker = [];
  for (let i = 0; i < kRounds; ++i) {
    await edit(page, script + "\n".repeat(i + 1));
    const r = await page.evaluate(() => zelkorDraw.shown);
    shown.push(r.ms);
    worker.push(r.workerMs);
  }
  console.log(`100 calls in the worker: ${summary(worker)}`);
  console.log(`100 calls from the edit's run to the picture on the canvas: ${summary(shown)}`);
} finally {
  await browser.close();
  server.close();
}
