// The page run headless with the golden key script writes shots that show what the native
// headless run's do (the sums scripts/golden-shots.sh checks), and the same frame trace
// (tests/golden/frames.trace), with either of its modules: the one for browsers with promise
// integration and the Asyncify one, which the page loads when the browser has none.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { goldenSums, root } from "./browser.mjs";
import { withoutPromiseIntegration } from "./modules.mjs";
import { seenSum } from "./png.mjs";
import { session } from "./session.mjs";

const s = session();

test("the server gives the page's files, not the build directory's", async () => {
  for (const file of ["index.html", "zelkor.js", "zelkor.wasm", "zelkor-jspi.js", "zelkor-jspi.wasm",
    "zelkor.data"])
    assert.equal((await fetch(s.base + file)).status, 200, file);
  for (const file of ["CMakeCache.txt", "compile_commands.json", "../CMakeCache.txt", "dist/index.html"])
    assert.equal((await fetch(s.base + file)).status, 404, file);
});

// The module the page loaded.
const module = page => page.evaluate(() =>
  performance.getEntriesByType("resource").map(r => r.name).find(n => n.endsWith(".wasm")));

// The headless page's run of the golden keys, on the module `wasm`, once `setUp` has readied the
// page.
const goldenRun = (wasm, setUp) => async () => {
  const keys = readFileSync(path.join(root, "tests/golden/keys.txt"), "utf8").trim();
  const page = await s.browser.newPage();
  await setUp(page);
  const errors = [];
  page.on("pageerror", e => errors.push(String(e && e.message)));
  await page.goto(`${s.base}?headless=1&trace=1&keys=${encodeURIComponent(keys)}`);
  await page.waitForFunction(() => zelkor.status !== null, { timeout: 100_000, polling: 100 });
  assert.equal(path.basename(await module(page)), wasm);
  assert.equal(await page.evaluate(() => zelkor.status), 0);
  const shots = await page.evaluate(() =>
    Object.entries(zelkor.shots).map(([name, bytes]) => [name, Array.from(bytes)]));
  const sums = new Map(shots.map(([name, bytes]) => [name, seenSum(name, Buffer.from(bytes))]));
  assert.deepEqual([...sums.keys()].sort(), [...goldenSums().keys()].sort());
  const differing = [...goldenSums()].filter(([name, sum]) => sums.get(name) !== sum);
  assert.deepEqual(differing.map(([name]) => name), [], "shots that differ from the native run");
  const trace = await page.evaluate(() => zelkor.trace);
  const frames = text => text.split("\n").filter(line => line && !line.startsWith("#"));
  const native = readFileSync(path.join(root, "tests/golden/frames.trace"), "utf8");
  assert.equal(frames(trace).length, frames(native).length);
  assert.equal(trace, native, "the page's frame trace differs from the native run's");
  assert.deepEqual(errors, []);
  await page.close();
};
test("headless page run gives the golden shots", { timeout: 120_000 },
  goldenRun("zelkor-jspi.wasm", () => {}));
test("so does the Asyncify module, which a browser without promise integration gets",
  { timeout: 120_000 }, goldenRun("zelkor.wasm", withoutPromiseIntegration));

test("without promise integration the page waits with Asyncify, in real time", { timeout: 60_000 }, async () => {
  const page = await s.browser.newPage();
  await withoutPromiseIntegration(page);
  await page.goto(s.base);
  await page.waitForFunction(() => zelkor.text.includes("Hit any key..."), { timeout: 10_000, polling: 20 });
  assert.equal(path.basename(await module(page)), "zelkor.wasm");
  const clock = () => page.evaluate(() => zelkor.clockMs);
  const [t0, w0] = [await clock(), performance.now()];
  await new Promise(r => setTimeout(r, 2000));
  // The page hears the clock at the program's turns, a few tenths of a second apart here.
  const ran = (await clock()) - t0, wall = performance.now() - w0;
  assert.ok(Math.abs(ran - wall) < 500, `the clock ran ${ran} ms in ${wall} ms`);
  await page.close();
});
