// The golden key script run headless in the page against the same run of the native demo:
// the page's figure is the work between the program's start (its files loaded) and its end,
// taken inside the page; the native figure is the whole process. Each round opens a fresh
// browser (a profile of its own, with nothing cached) for a first visit, runs the program
// again in that page as a seek replays it, on code the browser has compiled by then, and
// then opens the page again in the same browser: a returning visit, its files from the
// browser's cache. All of that for each of the page's two modules: the one for browsers with
// promise integration and the Asyncify one the others get (the page is made to see no
// promise integration). Medians of ROUNDS (default 15) native runs back to back, then of as
// many rounds. Run after scripts/web-build.sh and a native build:
//   node web/measure-golden.mjs [NATIVE_DEMO [ROUNDS]]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, root, serve } from "./test/browser.mjs";
import { withoutPromiseIntegration } from "./test/modules.mjs";

const native = process.argv[2] || path.join(root, "build/bin/zelkor-demo");
const rounds = Number(process.argv[3] || 15);
const again = 4; // runs again in each first visit's page
const keys = readFileSync(path.join(root, "tests/golden/keys.txt"), "utf8").trim();
const median = xs => [...xs].sort((a, b) => a - b)[xs.length >> 1];

function nativeRun() {
  const shots = mkdtempSync(path.join(os.tmpdir(), "zk-golden-"));
  const t0 = performance.now();
  execFileSync(native, ["--headless", "--data", path.join(root, "assets"), "--keys", keys,
    "--shots", shots], { stdio: "ignore" });
  const ms = performance.now() - t0;
  rmSync(shots, { recursive: true });
  return ms;
}

// A visit to the headless page: how long the program ran, and the page, still open.
async function visit(browser, url, asyncify) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", e => errors.push(String(e && e.message)));
  if (asyncify) await withoutPromiseIntegration(page);
  await page.goto(url);
  await page.waitForFunction(() => zelkor.status !== null, { timeout: 300_000, polling: 50 });
  const run = await page.evaluate(() => ({ ms: zelkor.ranMs, status: zelkor.status,
    module: performance.getEntriesByType("resource").map(r => r.name).find(n => n.endsWith(".wasm")) }));
  if (run.status !== 0 || errors.length) throw new Error(`the page ended with ${run.status}: ${errors}`);
  if (run.module.endsWith("zelkor-jspi.wasm") === asyncify) throw new Error(`the page ran ${run.module}`);
  return { page, ms: run.ms };
}

// The same shots again, byte for byte, or the figure means nothing.
const runAgain = page => page.evaluate(() => {
  const before = zelkor.shots;
  zelkor.status = null;
  zelkor.startedAt = performance.now();
  Module.callMain(zelkor.arguments());
  const names = Object.keys(before);
  const same = names.length === Object.keys(zelkor.shots).length && names.every(n =>
    zelkor.shots[n] && zelkor.shots[n].every((b, k) => b === before[n][k]) &&
    zelkor.shots[n].length === before[n].length);
  return { ms: zelkor.ranMs, status: zelkor.status, same };
});

const nativeMs = Array.from({ length: rounds }, nativeRun);
const server = await serve();
const url = `${server.base}?headless=1&keys=${encodeURIComponent(keys)}`;
const figures = [];
try {
  for (const [name, asyncify] of [["promise integration", false], ["Asyncify", true]]) {
    const first = [], againMs = [], returning = [];
    for (let i = 0; i < rounds; ++i) {
      const browser = await launch();
      try {
        const fresh = await visit(browser, url, asyncify);
        first.push(fresh.ms);
        for (let j = 0; j < again; ++j) {
          const run = await runAgain(fresh.page);
          if (run.status !== 0 || !run.same)
            throw new Error(`the run again in the page ended with ${run.status}, its shots differ`);
          againMs.push(run.ms);
        }
        await fresh.page.close();
        const back = await visit(browser, url, asyncify);
        returning.push(back.ms);
      } finally {
        await browser.close();
      }
    }
    figures.push({ name, first, returning, againMs });
  }
} finally {
  server.close();
}
// Medians, and the best runs (which a loaded machine disturbs least) in brackets.
const best = xs => Math.min(...xs);
const figure = (ms, of) => `${of(ms).toFixed(0)} ms, ${(of(ms) / of(nativeMs)).toFixed(2)}x`;
console.log(`native ${median(nativeMs).toFixed(0)} ms (best ${best(nativeMs).toFixed(0)} ms); ` +
  `medians of ${rounds} rounds (${rounds * again} runs again), best runs in brackets:`);
for (const { name, first, returning, againMs } of figures) {
  const both = xs => `${figure(xs, median)} (${figure(xs, best)})`;
  console.log(`${name}: first visit ${both(first)}; returning visit ${both(returning)}; ` +
    `run again in the page ${both(againMs)}`);
}
