import puppeteer from "puppeteer-core";
import { serve } from "./test/browser.mjs";
import { describeCpu, measureCpu } from "./test/cpu.mjs";
const extra = process.argv.slice(3);
const server = await serve();
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--disable-background-networking", "--no-first-run", ...extra] });
const page = await browser.newPage();
await page.setViewport({ width: 1400, height: 1100 });
await page.goto(server.base + process.argv[2]);
await new Promise(r => setTimeout(r, 3000));
console.log(extra.join(" "), describeCpu(await measureCpu(browser, page, { count: 3, seconds: 5 })));
await browser.close(); server.close();
