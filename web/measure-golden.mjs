// The golden key script run headless in the page against the same run of the native demo:
// the page's figure is the work between the program's start (its files loaded) and its end,
// taken inside the page; the native figure is the whole process. The first run in a fresh
// page includes the browser compiling each function it meets for the first time (and
// running it unoptimised until it is hot); the program then runs again in the same page, as
// a seek replays it, on code the browser has compiled. Medians of ROUNDS (default 15) native
// runs back to back, then of as many fresh pages, each with its runs again. Run after
// scripts/web-build.sh and a native build:
//   node web/measure-golden.mjs [NATIVE_DEMO [ROUNDS]]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, open, root, serve } from "./test/browser.mjs";

const native = process.argv[2] || path.join(root, "build/bin/zelkor-demo");
const rounds = Number(process.argv[3] || 15);
const again = 4; // runs again in each page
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

const nativeMs = Array.from({ length: rounds }, nativeRun);
const server = await serve();
const browser = await launch();
const firstMs = [];
const againMs = [];
try {
  for (let i = 0; i < rounds; ++i) {
    const { page, errors } = await open(browser,
      `${server.base}?headless=1&keys=${encodeURIComponent(keys)}`);
    await page.waitForFunction(() => zelkor.status !== null, { timeout: 300_000, polling: 50 });
    firstMs.push(await page.evaluate(() => zelkor.ranMs));
    for (let j = 0; j < again; ++j) {
      // The same shots, byte for byte, or the figure means nothing.
      const run = await page.evaluate(() => {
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
      if (run.status !== 0 || !run.same)
        throw new Error(`the run again in the page ended with ${run.status}, its shots differ`);
      againMs.push(run.ms);
    }
    if (errors.length) throw new Error(errors.join("\n"));
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
// Medians, and the best runs (which a loaded machine disturbs least) in brackets.
const best = xs => Math.min(...xs);
const figure = (ms, of) => `${of(ms).toFixed(0)} ms, ${(of(ms) / of(nativeMs)).toFixed(2)}x`;
const line = of => `native ${of(nativeMs).toFixed(0)} ms; page, first run ${figure(firstMs, of)}; ` +
  `run again ${figure(againMs, of)}`;
console.log(`${line(median)} (medians of ${rounds} runs, ${rounds * again} again)`);
console.log(`${line(best)} (best runs)`);
