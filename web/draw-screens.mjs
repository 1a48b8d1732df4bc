// Screenshots of the playground page as people meet it: a desktop, a laptop and a phone.
// Run after scripts/web-build.sh: node web/draw-screens.mjs [DIR] (default: the current one)
import path from "node:path";
import { launch, open, serve } from "./test/browser.mjs";

const dir = process.argv[2] || ".";
const screens = [
  { name: "draw-1920x1080.png", width: 1920, height: 1080, deviceScaleFactor: 1 },
  { name: "draw-1280x800.png", width: 1280, height: 800, deviceScaleFactor: 1 },
  { name: "draw-390x844.png", width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
];

const server = await serve();
const browser = await launch();
try {
  for (const { name, ...viewport } of screens) {
    const { page, errors } = await open(browser, server.base + "draw.html", viewport);
    await page.evaluate(() => zelkorDraw.ready);
    await page.evaluate(() => document.fonts.ready);
    await page.screenshot({ path: path.join(dir, name) });
    if (errors.length) throw new Error(`${name}: ${errors.join("; ")}`);
    console.log(path.join(dir, name));
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
