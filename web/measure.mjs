// Figures of the page in real time: download sizes, time to the notice screen, and the
// processor time of every browser process (renderer, GPU process, browser...) at a pause,
// during the finale's star ring and with the ring paused, as medians of several 10 s
// samples, with the pictures shown a second. Run after scripts/web-build.sh:
// node web/measure.mjs [SAMPLES]
import { statSync } from "node:fs";
import path from "node:path";
import { launch, open, root, serve } from "./test/browser.mjs";
import { describeCpu, measureCpu } from "./test/cpu.mjs";

const sleep = ms => new Promise(r => setTimeout(r, ms));
const count = Number(process.argv[2] || 5);
const site = path.join(process.env.ZK_WEB_DIR || path.join(root, "build-web"), "dist");
for (const f of ["zelkor-jspi.wasm", "zelkor-jspi.js", "zelkor.wasm", "zelkor.js", "zelkor.data",
  "index.html"])
  console.log(`${f}: ${statSync(path.join(site, f)).size} bytes`);

const server = await serve();
const browser = await launch();
try {
  let { page } = await open(browser, server.base);
  await page.waitForFunction(() => zelkor.text.includes("Hit any key..."), { polling: 20 });
  const noticeAt = await page.evaluate(() => zelkor.texts.at(-1).at);
  console.log(`notice screen: ${Math.round(noticeAt)} ms after the page opened`);
  await sleep(1000);
  console.log(`at the notice's pause: ${describeCpu(await measureCpu(browser, page, { count }))}`);
  await page.close();

  ({ page } = await open(browser, server.base + "?scene=19"));
  await page.waitForFunction(() => zelkor.size[1] === 480 && zelkor.frames > 10,
    { polling: 20, timeout: 60_000 });
  await sleep(1000);
  const ring = await measureCpu(browser, page, { count });
  // The ring draws a turn every 40.4 ms of machine time (zelkor-demo --log), so at the
  // period's pace it turns 24.8 times a second.
  console.log(`star ring: ${describeCpu(ring)}; machine time at ${ring.pace.toFixed(2)}x real ` +
    `time, so ${(ring.pace * 1000 / 40.381).toFixed(1)} ring frames a second; the canvas ` +
    `showed ${ring.fps.toFixed(1)} pictures a second`);

  await page.evaluate(() => zelkor.pause());
  await page.waitForFunction(() => zelkor.state().paused, { polling: 20 });
  await sleep(1000);
  console.log(`star ring paused: ${describeCpu(await measureCpu(browser, page, { count }))}`);
} finally {
  await browser.close();
  server.close();
}
