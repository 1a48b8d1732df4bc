// Moments in the page: the chapter menu runs on to a chapter's first frame and holds it there
// while paused, naming it; the moment's link replays to it.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";
import { nativeBin, open } from "./browser.mjs";
import { decodePng } from "./png.mjs";
import { session } from "./session.mjs";

const s = session();

// Chooses chapter `n` in the menu with the demo paused, and resolves once it has landed there.
async function choose(page, n) {
  await page.select("#chapters", String(n));
  await page.waitForFunction(k => zelkor.state().chapter === k && zelkor.state().paused &&
    zelkor.shownMs === zelkor.state().timeMs, { timeout: 30_000, polling: 20 }, n);
  return page.evaluate(() => zelkor.state());
}

// The page past the notice by a visitor's Enter, paused in chapter 1.
async function startPaused() {
  const opened = await open(s.browser, s.base);
  const page = opened.page;
  await page.waitForFunction(() => zelkor.text.includes("Hit any key..."), { polling: 20 });
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => zelkor.state().chapter === 1, { timeout: 30_000, polling: 20 });
  await page.evaluate(() => zelkor.pause());
  return opened;
}

test("the chapter menu goes on to a chapter and holds it; its link replays to it", { timeout: 120_000 }, async () => {
  const { page, errors } = await startPaused();
  for (const n of [5, 9]) {
    const state = await choose(page, n);
    assert.equal(state.name, (await page.evaluate(k => zelkor.chapters.find(c => c.number === k).name, n)));
    assert.equal(await page.$eval("#chapter", e => e.textContent), `Scene ${n}: ${state.name}`);
  }
  const held = await page.evaluate(() => zelkor.state().timeMs);
  const url = new URL(await page.evaluate(() => zelkor.link()));
  assert.ok(Number(url.searchParams.get("at")) - held >= 0 && Number(url.searchParams.get("at")) - held < 0.001);
  await page.close();

  const { page: again } = await open(s.browser, s.base + url.search);
  await again.waitForFunction(at => zelkor.state().paused && Math.abs(zelkor.state().timeMs - at) < 1,
    { timeout: 30_000, polling: 20 }, Number(url.searchParams.get("at")));
  assert.equal(await again.evaluate(() => zelkor.state().chapter), 9);
  assert.deepEqual(errors, []);
  await again.close();
});

// The canvas's colours, one a pixel of the screen (the canvas holds whole multiples of it).
function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const n = canvas.width / 640, lines = canvas.height / n >= 480 ? 480 : 400, m = canvas.height / lines;
    const all = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const out = [];
    for (let y = 0; y < lines; ++y)
      for (let x = 0; x < 640; ++x) {
        const i = 4 * (y * m * canvas.width + x * n);
        out.push(all[i], all[i + 1], all[i + 2]);
      }
    return out;
  });
}

// What native --at shows at `ms` with these keys, as the canvas's colours.
function nativeAt(keys, ms) {
  const dir = mkdtempSync(path.join(tmpdir(), "zk-at-"));
  try {
    spawnSync(path.join(nativeBin, "zelkor-demo"),
      ["--headless", "--keys", keys, "--at", String(ms), "--shots", dir], { encoding: "utf8" });
    const { rgba } = decodePng(readFileSync(path.join(dir, "at.png")));
    return Array.from(rgba).filter((_, i) => i % 4 !== 3);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Differing pixels, not a list of colours that assert would print.
function differing(a, b) {
  let n = Math.abs(a.length - b.length) / 3;
  for (let i = 0; i < Math.min(a.length, b.length); i += 3)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
  return n;
}

test("the chapter menu, on and back, lands on the frames native --at shows; so does a link to a moment", { timeout: 180_000 }, async () => {
  const { page, errors } = await startPaused();
  for (const n of [5, 3, 4, 9, 2, 9]) {
    const state = await choose(page, n);
    const keys = await page.evaluate(() => zelkor.journal);
    assert.equal(differing(await canvasPixels(page), nativeAt(keys, state.timeMs)), 0, `chapter ${n}`);
  }
  // A link to a moment reopens on the frame native --at shows.
  const url = new URL(await page.evaluate(() => zelkor.link()));
  const keys = url.searchParams.get("keys");
  const drawing = 4500; // no frame's time
  url.searchParams.set("at", String(drawing));
  await page.close();
  const { page: again } = await open(s.browser, s.base + url.search);
  await again.waitForFunction(() => zelkor.state().paused && zelkor.shownMs === zelkor.state().timeMs,
    { timeout: 30_000, polling: 20 });
  assert.equal(differing(await canvasPixels(again), nativeAt(keys, drawing)), 0);
  assert.deepEqual(errors, []);
  await again.close();
});
