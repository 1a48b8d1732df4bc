// Figures of the page in real time: download sizes, time to the notice screen, processor
// time of the page's renderer at a pause and during the finale's star ring, and the ring's
// frame rate. Run after scripts/web-build.sh: node web/measure.mjs
import { statSync } from "node:fs";
import path from "node:path";
import { launch, open, rendererCpuSeconds, root, serve } from "./test/browser.mjs";

const sleep = ms => new Promise(r => setTimeout(r, ms));
const site = path.join(process.env.ZK_WEB_DIR || path.join(root, "build-web"), "dist");
for (const f of ["zelkor.wasm", "zelkor.js", "zelkor.data", "index.html"])
  console.log(`${f}: ${statSync(path.join(site, f)).size} bytes`);

// Processor share of the renderer over `seconds`, and the pictures shown meanwhile.
async function sample(browser, page, seconds) {
  const state = () => page.evaluate(() => ({ frames: zelkor.frames, clockMs: zelkor.clockMs }));
  const cpu0 = rendererCpuSeconds(browser), s0 = await state();
  const t0 = performance.now();
  await sleep(seconds * 1000);
  const s1 = await state();
  const wall = (performance.now() - t0) / 1000;
  return { cpu: (rendererCpuSeconds(browser) - cpu0) / wall, fps: (s1.frames - s0.frames) / wall,
    pace: (s1.clockMs - s0.clockMs) / 1000 / wall };
}

const server = await serve();
const browser = await launch();
try {
  let { page } = await open(browser, server.base);
  await page.waitForFunction(() => zelkor.text.includes("Hit any key..."), { polling: 20 });
  const noticeAt = await page.evaluate(() => zelkor.texts.at(-1).at);
  console.log(`notice screen: ${Math.round(noticeAt)} ms after the page opened`);
  await sleep(1000);
  const pause = await sample(browser, page, 10);
  console.log(`at the notice's pause: ${(100 * pause.cpu).toFixed(1)}% of a core`);
  await page.close();

  ({ page } = await open(browser, server.base + "?scene=19"));
  await page.waitForFunction(() => zelkor.size[1] === 480 &&
    zelkor.frames > 10, { polling: 20, timeout: 60_000 });
  await sleep(1000);
  const ring = await sample(browser, page, 8);
  // The ring draws a turn every 40.4 ms of machine time (zelkor-demo --log), so at the
  // period's pace it turns 24.8 times a second; the canvas shows its states in between too.
  console.log(`star ring: ${(100 * ring.cpu).toFixed(1)}% of a core, machine time at ` +
    `${ring.pace.toFixed(2)}x real time, so ${(ring.pace * 1000 / 40.381).toFixed(1)} ring ` +
    `frames a second; the canvas showed ${ring.fps.toFixed(1)} pictures a second`);
} finally {
  await browser.close();
  server.close();
}
