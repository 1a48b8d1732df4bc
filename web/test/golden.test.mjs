// The page run headless with the golden key script writes shots that show what the native
// headless run's do (the sums scripts/golden-shots.sh checks), and the same frame trace
// (tests/golden/frames.trace).
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { goldenSums, open, root } from "./browser.mjs";
import { seenSum } from "./png.mjs";
import { session } from "./session.mjs";

const s = session();

test("the server gives the page's files, not the build directory's", async () => {
  for (const file of ["index.html", "zelkor.js", "zelkor.wasm", "zelkor.data"])
    assert.equal((await fetch(s.base + file)).status, 200, file);
  for (const file of ["CMakeCache.txt", "compile_commands.json", "../CMakeCache.txt", "dist/index.html"])
    assert.equal((await fetch(s.base + file)).status, 404, file);
});

test("headless page run gives the golden shots", { timeout: 120_000 }, async () => {
  const keys = readFileSync(path.join(root, "tests/golden/keys.txt"), "utf8").trim();
  const { page, errors } = await open(s.browser,
    `${s.base}?headless=1&trace=1&keys=${encodeURIComponent(keys)}`);
  await page.waitForFunction(() => zelkor.status !== null, { timeout: 100_000, polling: 100 });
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
});
