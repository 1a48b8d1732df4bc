// Screenshots of the page as visitors see it, at a desktop, a laptop and a phone's size:
// node web/demo-screens.mjs [OUT_DIR] (default /tmp/zelkor-page), after scripts/web-build.sh.
import { mkdirSync } from "node:fs";
import path from "node:path";
import { launch, open, serve } from "./test/browser.mjs";

const out = process.argv[2] || "/tmp/zelkor-page";
mkdirSync(out, { recursive: true });
const sleep = ms => new Promise(r => setTimeout(r, ms));
const views = [
  { name: "1920x1080", viewport: { width: 1920, height: 1080 } },
  { name: "1280x800", viewport: { width: 1280, height: 800 } },
  { name: "390x844", viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true } },
];
// What each shot shows: the page's URL and how long to let it run.
const moments = [
  { name: "notice", query: "", wait: 1000 },
  { name: "scene5", query: "?scene=5", wait: 3000 },
  { name: "bad", query: "?scene=99&sped=max", wait: 1500 },
  { name: "ring", query: "?scene=19", wait: 3000 },
];

const server = await serve();
const browser = await launch();
try {
  for (const view of views) {
    for (const moment of moments) {
      const { page } = await open(browser, server.base + moment.query, view.viewport);
      await page.waitForFunction(() => zelkor.frames > 0, { polling: 50 });
      await sleep(moment.wait);
      const file = path.join(out, `${view.name}-${moment.name}.png`);
      await page.screenshot({ path: file, fullPage: view.viewport.isMobile === true });
      console.log(file);
      await page.close();
    }
  }
} finally {
  await browser.close();
  server.close();
}
