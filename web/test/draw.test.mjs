// The playground page against the native tools: every example script gives the PNG bytes
// `zelkor-draw --out` writes, a shared link reopens the same script and picture, a bad line
// is marked at its number with the console's message, and a person's font and picture,
// converted in the page, are used as the native converters' files are.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, test } from "node:test";
import { deflateSync } from "node:zlib";
import { nativeBin, open, root } from "./browser.mjs";
import { session } from "./session.mjs";

const s = session();
const work = mkdtempSync(path.join(tmpdir(), "zk-draw-test-"));
after(() => rmSync(work, { recursive: true, force: true }));
const examples = path.join(root, "docs/draw");
const assets = path.join(root, "assets");

// zelkor-draw's PNG and stderr for a script, with DATA searched first.
function native(text, data = assets) {
  const script = path.join(work, "script.zk"), out = path.join(work, "out.png");
  writeFileSync(script, text);
  rmSync(out, { force: true });
  const run = spawnSync(path.join(nativeBin, "zelkor-draw"), ["--data", data, "--out", out, script],
    { encoding: "utf8" });
  const png = run.status === 2 ? null : readFileSync(out);
  return { status: run.status, png, stderr: run.stderr.replaceAll(script, "script") };
}

async function playground(url = "draw.html") {
  const { page, errors } = await open(s.browser, s.base + url, { width: 1280, height: 800 });
  await page.waitForFunction(() => window.zelkorDraw, { timeout: 10_000 });
  await page.evaluate(() => zelkorDraw.ready);
  return { page, errors };
}

const runIn = (page, text) => page.evaluate(async t => {
  const { png, errors } = await zelkorDraw.run(t);
  return { png: Array.from(png), errors };
}, text);

test("every example script gives zelkor-draw's PNG bytes", { timeout: 60_000 }, async () => {
  const { page, errors } = await playground();
  const scripts = readdirSync(examples).filter(n => n.endsWith(".zk")).sort();
  assert.ok(scripts.length >= 2, "no example scripts");
  for (const name of scripts) {
    const text = readFileSync(path.join(examples, name), "utf8");
    const expected = native(text);
    assert.equal(expected.status, 0, `${name}: ${expected.stderr}`);
    const got = await runIn(page, text);
    assert.deepEqual(got.errors, [], name);
    assert.ok(Buffer.from(got.png).equals(expected.png), `${name}: the page's PNG differs`);
  }
  // Key waits as zelkor-draw has them without --keys: Enter at once, a window kept as it waited.
  const waits = "LargeFontShowcase\nWaitTicks 30\nFlushKeys\nTextBox 2 18 \"Kept as it waited\" 200 200 4 15 14\n" +
    "TextBox 1 12 \"And on top\" 260 300 2 15 14";
  const got = await runIn(page, waits);
  assert.deepEqual(got.errors, []);
  assert.ok(Buffer.from(got.png).equals(native(waits).png), "the key waits' picture differs");
  // The example on the page at first is drawn and offered for download as those bytes.
  const shown = await page.evaluate(() => ({ png: Array.from(zelkorDraw.shown.png), text: zelkorDraw.shown.text }));
  assert.ok(Buffer.from(shown.png).equals(native(shown.text).png));
  // Each picture pixel a whole number of screen pixels, the largest that leaves the script room.
  for (const [width, height, scale] of [[1280, 800, 1], [1920, 1080, 2], [1024, 768, 1]]) {
    await page.setViewport({ width, height });
    // The page lays the picture out again on its resize event, a turn after the viewport.
    const want = [640 * scale, 480 * scale];
    await page.waitForFunction(([w, h]) => {
      const r = document.getElementById("picture").getBoundingClientRect();
      return r.width === w && r.height === h;
    }, { timeout: 5_000, polling: 50 }, want).catch(() => {});
    const box = await page.evaluate(() => {
      const r = document.getElementById("picture").getBoundingClientRect();
      return [r.width, r.height];
    });
    assert.deepEqual(box, want, `the picture at ${width}x${height}`);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test("a shared link reopens the script and its picture", { timeout: 60_000 }, async () => {
  const { page, errors } = await playground();
  const typed = 'SetBlueRamp\nline 20 20 300 200 12 bf\nZK8x16WP delux.fnt 0 "Shared" 40 240 18 0 15\n' +
    'TextBox 1 20 "A window stays as it waited." 320 300 1 15 14';
  await page.click("#source");
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  await page.keyboard.type(typed);
  await page.waitForFunction(t => zelkorDraw.shown?.text === t, { timeout: 10_000, polling: 50 }, typed);
  const first = await page.evaluate(() => Array.from(zelkorDraw.shown.png));
  assert.ok(Buffer.from(first).equals(native(typed).png), "the typed script's picture");
  const link = await page.evaluate(() => zelkorDraw.link());
  assert.match(link, /draw\.html#s=[A-Za-z0-9_-]+$/);
  await page.close();

  const again = await playground(link.slice(s.base.length));
  const reopened = await again.page.evaluate(() => ({
    text: document.getElementById("source").value, png: Array.from(zelkorDraw.shown.png) }));
  assert.equal(reopened.text, typed);
  assert.deepEqual(reopened.png, first);
  assert.deepEqual([...errors, ...again.errors], []);
  await again.page.close();
});

test("a bad line is marked at its number with the console's message", { timeout: 30_000 }, async () => {
  const { page, errors } = await playground();
  const text = "cls\n# a comment\nline 1 2 3\nline 0 0 99 99 4";
  const expected = native(text);
  assert.equal(expected.status, 2);
  const [, message] = /^script:3: ([^]*)\n$/.exec(expected.stderr);
  await page.evaluate(t => { document.getElementById("source").value = t; document.getElementById("source").dispatchEvent(new Event("input")); }, text);
  await page.waitForFunction(t => zelkorDraw.shown?.text === t, { polling: 50 }, text);
  assert.deepEqual(await page.evaluate(() => zelkorDraw.shown.errors), [{ line: 3, message }]);
  const marks = await page.evaluate(() => ({
    gutter: [...document.querySelectorAll("#gutter .error")].map(e => e.textContent),
    beside: [...document.querySelectorAll("#mirror .line")].map(l => l.querySelector(".msg")?.textContent ?? null),
    status: document.getElementById("status").textContent,
  }));
  assert.deepEqual(marks.gutter, ["3"]);
  assert.deepEqual(marks.beside, [null, null, message.split("\n")[0], null]);
  assert.match(marks.status, /1 error, line 3/);
  assert.deepEqual(errors, []);
  await page.close();
});

// A 640x480 true-colour PNG of smooth ramps, which needs dithering to 16 colours.
function rampsPng() {
  const rows = [];
  for (let y = 0; y < 480; ++y) {
    const row = Buffer.alloc(1 + 640 * 3);
    for (let x = 0; x < 640; ++x) row.set([(x * 255 / 639) | 0, (y * 255 / 479) | 0, ((x + y) * 255 / 1118) | 0], 1 + 3 * x);
    rows.push(row);
  }
  const chunk = (kind, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(kind, 4, "latin1");
    data.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const ihdr = Buffer.from([0, 0, 2, 128, 0, 0, 1, 224, 8, 2, 0, 0, 0]);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", ihdr),
    chunk("IDAT", deflateSync(Buffer.concat(rows))), chunk("IEND", Buffer.alloc(0))]);
}
function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; ++k) c = c & 1 ? (c >>> 1) ^ 0xEDB88320 : c >>> 1;
  }
  return ~c >>> 0;
}

test("fonts and pictures dropped in are converted and used", { timeout: 60_000 }, async () => {
  // The person's files: a BDF font and two PNGs; the native converters make the same files.
  const mine = path.join(work, "mine"), theirs = path.join(work, "native");
  for (const dir of [mine, theirs]) execFileSync("mkdir", ["-p", dir]);
  execFileSync(path.join(nativeBin, "zelkor-font"), ["export", path.join(assets, "caps.fnt"), "--bdf", path.join(mine, "Small Caps.bdf")]);
  execFileSync(path.join(nativeBin, "zelkor-font"), ["build", "--cell", "16x24", "--hollow", "-q", "-o", path.join(theirs, "Small_Caps.fnt"), path.join(mine, "Small Caps.bdf")]);
  writeFileSync(path.join(mine, "ramps.png"), rampsPng());
  execFileSync(path.join(nativeBin, "zelkor-vgx"), ["encode", "-q", "--dither", path.join(mine, "ramps.png"), path.join(theirs, "ramps.VGX")]);
  execFileSync("cp", [path.join(examples, "window.png"), path.join(mine, "window.png")]);
  execFileSync(path.join(nativeBin, "zelkor-vgx"), ["encode", "-q", path.join(mine, "window.png"), path.join(theirs, "window.VGX")]);

  const { page, errors } = await playground();
  await page.click("#tab-files");
  await page.select("#cell", "24");
  await page.click("#fx-hollow");
  const input = await page.$("#files");
  await input.uploadFile(path.join(mine, "Small Caps.bdf"), path.join(mine, "ramps.png"), path.join(mine, "window.png"));
  await page.waitForFunction(() => document.querySelectorAll("#file-list li").length === 3, { timeout: 20_000, polling: 50 });
  const listed = await page.evaluate(() => [...document.querySelectorAll("#file-list li b")].map(b => b.textContent));
  assert.deepEqual(listed, ["Small_Caps.fnt", "ramps.VGX", "window.VGX"]);

  for (const text of [
    'ZK16x24P small_caps.fnt 0 "Hollow capitals" 20 40 18 0 14\nfont16 Small_Caps.fnt\nShadedLargeFont "Shaded" 20 200 20 0 4 2',
    'VGXLOAD "ramps" 0\nZK8x16P rom8x16 0 "dithered" 20 20 10 0 15',
    'VGXLOAD "WINDOW" 1',
  ]) {
    const expected = native(text, theirs);
    assert.equal(expected.status, 0, expected.stderr);
    const got = await runIn(page, text);
    assert.deepEqual(got.errors, [], text);
    assert.ok(Buffer.from(got.png).equals(expected.png), `the page's picture differs for: ${text}`);
  }
  // Once removed, a file is gone for the scripts too.
  await page.click('[data-remove="small_caps.fnt"]');
  await page.waitForFunction(() => document.querySelectorAll("#file-list li").length === 2, { polling: 50 });
  const gone = await runIn(page, 'ZK16x24P small_caps.fnt 0 "x" 20 40 18 0 14');
  assert.match(gone.errors[0].message, /unknown font small_caps\.fnt/);
  assert.deepEqual(errors, []);
  await page.close();
});
