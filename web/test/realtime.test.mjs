// The page in real time, as a person meets it: the notice comes up at once, a key moves on to
// "Please wait..." and the title scenes, whose pauses show exactly the headless run's shots,
// the Screenshot button saves the shot's picture, and the canvas is the picture scaled by a whole
// number inside the border colour.
import assert from "node:assert/strict";
import { test } from "node:test";
import { goldenSums, open } from "./browser.mjs";
import { session } from "./session.mjs";
import { decodePng, seenSum } from "./png.mjs";

const s = session();

const kScenes = 4; // the pauses of scenes 1-4: line print, engine text, the two title scenes

async function headlessPauses() {
  const keys = Array(kScenes + 1).fill("enter").join(",");
  const { page } = await open(s.browser, `${s.base}?headless=1&keys=${keys}`);
  await page.waitForFunction(() => zelkor.status !== null, { timeout: 60_000, polling: 100 });
  const shots = await page.evaluate(() =>
    Object.fromEntries(Object.entries(zelkor.shots).map(([n, b]) => [n, Array.from(b)])));
  await page.close();
  // 000 the notice, then the pauses of the scenes.
  return Array.from({ length: kScenes + 1 }, (_, i) =>
    decodePng(Buffer.from(shots[String(i).padStart(3, "0") + ".png"])));
}

// Resolves once the page has drawn nothing new for `quietMs`: the program waits for a key.
async function paused(page, quietMs = 800) {
  let frames = -1, since = Date.now();
  for (const end = Date.now() + 20_000; Date.now() < end; await new Promise(r => setTimeout(r, 50))) {
    const now = await page.evaluate(() => zelkor.frames);
    if (now !== frames) [frames, since] = [now, Date.now()];
    else if (Date.now() - since >= quietMs) return;
  }
  throw new Error("the page never came to a pause");
}

const canvasPixels = page => page.evaluate(() => {
  const c = document.getElementById("screen");
  return Array.from(c.getContext("2d").getImageData(0, 0, c.width, c.height).data);
});

// The page's screenshot shows each picture pixel as an N x N block, N whole, at 4:3.
async function checkScale(page, picture) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    const stage = document.getElementById("stage").getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, stageW: stage.width, stageH: stage.height,
      ratio: devicePixelRatio };
  });
  const n = box.w * box.ratio / 640;
  assert.ok(Number.isInteger(n) && n >= 1, `scale ${n} is not a whole number`);
  assert.equal(box.h * box.ratio, 480 * n);
  assert.ok(box.stageW - box.w < 640 / box.ratio || box.stageH - box.h < 480 / box.ratio,
    "a larger whole number would have fitted");
  const shot = decodePng(Buffer.from(await page.screenshot()));
  const x0 = Math.round(box.x * box.ratio), y0 = Math.round(box.y * box.ratio);
  let wrong = 0;
  for (let y = 0; y < 480 * n; ++y) {
    for (let x = 0; x < 640 * n; ++x) {
      const at = ((y0 + y) * shot.width + x0 + x) * 4;
      const p = (Math.floor(y / n) * 640 + Math.floor(x / n)) * 4;
      if (shot.rgba[at] !== picture.rgba[p] || shot.rgba[at + 1] !== picture.rgba[p + 1] ||
          shot.rgba[at + 2] !== picture.rgba[p + 2]) ++wrong;
    }
  }
  assert.equal(wrong, 0, `${wrong} screenshot pixels are not their picture pixel's colour`);
}

test("real time: notice, a key, Please wait..., the title scenes", { timeout: 120_000 }, async () => {
  const pauses = await headlessPauses();
  const { page, errors } = await open(s.browser, s.base + "?scale=pixel");
  await page.waitForFunction(() => zelkor.text.includes("Hit any key..."),
    { timeout: 5_000, polling: 20 });
  const noticeAt = await page.evaluate(() => zelkor.texts.at(-1).at);
  assert.ok(noticeAt < 2000, `the notice came ${Math.round(noticeAt)} ms after the page opened`);
  assert.ok(await page.evaluate(() => document.activeElement.id === "screen"));

  // The Screenshot button saves a PNG that shows what the shot of this screen does.
  await page.evaluate(() => { zelkor.save = (bytes, name) => { zelkor.saved = { bytes, name }; }; });
  await page.click("#shot");
  await page.waitForFunction(() => zelkor.saved, { timeout: 5_000, polling: 20 });
  const saved = await page.evaluate(() => ({ ...zelkor.saved, bytes: Array.from(zelkor.saved.bytes) }));
  assert.equal(saved.name, "zelkor-000.png");
  assert.equal(seenSum(saved.name, Buffer.from(saved.bytes)), goldenSums().get("000.png"));
  assert.ok(await page.evaluate(() => document.activeElement.id === "screen"));

  await page.keyboard.press("Enter");
  await page.waitForFunction(() => zelkor.size[1] === 480,
    { timeout: 5_000, polling: 20 });
  const texts = await page.evaluate(() => zelkor.texts.map(t => t.text.trim()));
  assert.ok(texts.includes("Please wait..."), "Please wait... was never shown");

  for (let scene = 1; scene <= kScenes; ++scene) {
    await paused(page);
    const pixels = await canvasPixels(page);
    const expected = pauses[scene].rgba;
    let wrong = 0;
    for (let i = 0; i < expected.length; ++i) if (pixels[i] !== expected[i]) ++wrong;
    assert.equal(wrong, 0, `scene ${scene}'s pause differs from the headless shot`);
    if (scene === 1) await checkScale(page, pauses[1]);
    await page.keyboard.press("Enter");
  }
  assert.deepEqual(errors, []);
});
