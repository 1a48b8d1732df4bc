// The page's controls as a visitor uses them, on a desktop and on a phone: a tap passes the
// notice, Pause holds the machine's clock, the page's own keys never reach the demo, a link's
// bad parameters are told in words and the demo runs on, Record saves an animated PNG, and a
// screenshot can still be taken once the demo has ended.
import assert from "node:assert/strict";
import { test } from "node:test";
import { open } from "./browser.mjs";
import { decodePng } from "./png.mjs";
import { session } from "./session.mjs";

const s = session();
const sleep = ms => new Promise(r => setTimeout(r, ms));
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const atNotice = page => page.waitForFunction(() => zelkor.text.includes("Hit any key..."),
  { timeout: 10_000, polling: 20 });

// The chunks of a PNG file by type, in order.
function chunks(bytes) {
  const b = Buffer.from(bytes), out = [];
  for (let pos = 8; pos < b.length; pos += 12 + b.readUInt32BE(pos))
    out.push({ type: b.toString("latin1", pos + 4, pos + 8), data: b.subarray(pos + 8, pos + 8 + b.readUInt32BE(pos)) });
  return out;
}

// Lets the page's saves land in `zelkor.saved` instead of the downloads.
const keepSaves = page => page.evaluate(() => {
  zelkor.saved = [];
  zelkor.save = (bytes, name) => zelkor.saved.push({ name, bytes: Array.from(bytes) });
});

test("phone: the picture at full width, the key bar, a tap is Enter", { timeout: 60_000 }, async () => {
  const { page, errors } = await open(s.browser, s.base, phone);
  await atNotice(page);
  const layout = await page.evaluate(() => ({
    canvas: document.getElementById("screen").getBoundingClientRect().width,
    keybar: !document.getElementById("keybar").hidden,
    scroll: document.documentElement.scrollWidth,
  }));
  assert.equal(layout.canvas, 390, "the picture is not at the screen's full width");
  assert.equal(layout.scroll, 390, "the page is wider than the screen");
  assert.ok(layout.keybar, "no key bar on a touch screen");

  await page.tap("#screen");
  await page.waitForFunction(() => !zelkor.text.includes("Hit any key..."),
    { timeout: 5_000, polling: 20 });
  // Past "Please wait..." to the first scene.
  await page.waitForFunction(() => zelkor.size[1] === 480, { timeout: 10_000, polling: 20 });
  assert.deepEqual(errors, []);
  await page.close();
});

test("Pause holds the clock; the page's keys never reach the demo", { timeout: 60_000 }, async () => {
  const { page, errors } = await open(s.browser, s.base + "?scene=6");
  await page.waitForFunction(() => zelkor.state().timeMs > 0 && zelkor.size[1] === 480,
    { timeout: 30_000, polling: 20 });
  const frames = await page.evaluate(() => zelkor.frames);
  // The keys that go to the program.
  await page.evaluate(() => {
    zelkor.keysSent = 0;
    const send = zelkor.send;
    zelkor.send = (kind, value) => { if (kind === 1) ++zelkor.keysSent; send(kind, value); };
  });
  await page.keyboard.press("Pause");
  await page.waitForFunction(() => zelkor.state().paused, { timeout: 5_000, polling: 20 });
  const held = await page.evaluate(() => zelkor.state().timeMs);
  await sleep(1500);
  const state = await page.evaluate(() => zelkor.state());
  assert.equal(state.timeMs, held, "the clock ran on while paused");
  assert.ok(state.paused && !state.ended);
  assert.match(await page.$eval("#pause", b => b.textContent), /Resume/);

  // Keys typed while paused are dropped, as a paused machine takes none.
  await page.focus("#screen");
  await page.keyboard.press("Enter");
  assert.equal(await page.evaluate(() => zelkor.keysSent), 0);
  await page.click("#pause");
  await page.waitForFunction(t => !zelkor.state().paused && zelkor.state().timeMs > t + 200,
    { timeout: 5_000, polling: 20 }, held);
  assert.ok(await page.evaluate(f => zelkor.frames > f, frames));

  // Alt+Enter is the page's (full screen), not a key for the demo.
  await page.focus("#screen");
  await page.keyboard.down("Alt");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Alt");
  await page.waitForFunction(() => document.fullscreenElement?.id === "stage",
    { timeout: 5_000, polling: 20 });
  assert.equal(await page.evaluate(() => zelkor.keysSent), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

test("a link's bad parameters are told in words, and the demo runs", { timeout: 60_000 }, async () => {
  const cases = [
    ["scene=99", "There is no scene 99; scenes are 1 to 19"],
    ["speed=fast", 'There is no speed "fast"; speeds are period and max'],
    ["keys=entr", "unknown key in key script: entr (did you mean enter?)"],
    ["scnee=4", 'This page has no setting "scnee" (did you mean scene?)'],
    ["scale=huge", 'There is no scale "huge"'],
  ];
  const { page, errors } = await open(s.browser, s.base + "?" + cases.map(c => c[0]).join("&"));
  await atNotice(page);
  const shown = await page.$$eval(".notice p", ps => ps.map(p => p.textContent));
  for (const [query, message] of cases)
    assert.ok(shown.some(text => text.includes(message)), `${query}: no "${message}" in ${shown}`);
  assert.equal(shown.length, cases.length);
  // The demo started as usual: from the beginning, waiting for a key from the page.
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => zelkor.size[1] === 480, { timeout: 10_000, polling: 20 });
  assert.deepEqual(errors, []);
  await page.close();
});

test("Record saves the frames as an animated PNG", { timeout: 60_000 }, async () => {
  const { page, errors } = await open(s.browser, s.base + "?scene=19");
  await page.waitForFunction(() => zelkor.size[1] === 480 && zelkor.frames > 10,
    { timeout: 30_000, polling: 20 });
  await keepSaves(page);
  await page.click("#record");
  const from = await page.evaluate(() => zelkor.state().timeMs);
  await sleep(1500);
  await page.click("#record");
  await page.waitForFunction(() => zelkor.saved.length === 1, { timeout: 10_000, polling: 20 });
  const to = await page.evaluate(() => zelkor.state().timeMs);
  const [saved] = await page.evaluate(() => zelkor.saved);
  assert.equal(saved.name, "zelkor-recording-000.png");
  const parts = chunks(saved.bytes);
  const actl = parts.find(c => c.type === "acTL");
  assert.ok(actl, "not an animated PNG");
  assert.ok(actl.data.readUInt32BE(0) >= 10, `only ${actl.data.readUInt32BE(0)} frames`);
  // The frames last as long as the machine's time ran while recording.
  const delays = parts.filter(c => c.type === "fcTL")
    .reduce((sum, c) => sum + c.data.readUInt16BE(20) / (c.data.readUInt16BE(22) || 100), 0);
  assert.ok(Math.abs(delays * 1000 - (to - from)) < 200, `${delays} s against ${to - from} ms`);
  assert.equal(decodePng(Buffer.from(saved.bytes)).width, 640);
  assert.deepEqual(errors, []);
  await page.close();
});

test("after the end: the words, Restart, and a screenshot still", { timeout: 60_000 }, async () => {
  const { page, errors } = await open(s.browser, s.base);
  await atNotice(page);
  await page.keyboard.press("Escape"); // ends the demo at its first pause...
  await page.waitForFunction(() => zelkor.waitingFor !== "", { timeout: 10_000, polling: 20 });
  await page.keyboard.press("Enter"); // ... and a key ends its closing screen
  await page.waitForFunction(() => zelkor.state().ended, { timeout: 10_000, polling: 20 });
  assert.equal(await page.$eval("#chapter", e => e.textContent), "The demo has ended");
  assert.ok(await page.$eval("#restart", b => b.classList.contains("primary")));
  await keepSaves(page);
  await page.click("#shot");
  await page.waitForFunction(() => zelkor.saved.length === 1, { timeout: 5_000, polling: 20 });
  const [shot] = await page.evaluate(() => zelkor.saved);
  assert.equal(shot.name, "zelkor-000.png");
  assert.equal(decodePng(Buffer.from(shot.bytes)).height, 400); // the closing text screen
  assert.deepEqual(errors, []);
  await page.close();
});
