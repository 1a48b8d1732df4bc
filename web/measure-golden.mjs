// The golden key script run headless in the page against the same run of the native demo:
// the page's figure is the work between the program's start (its files loaded) and its end,
// taken inside the page; the native figure is the whole process. Best of three each. Run
// after scripts/web-build.sh and a native build: node web/measure-golden.mjs [NATIVE_DEMO]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, open, root, serve } from "./test/browser.mjs";

const native = process.argv[2] || path.join(root, "build/bin/zelkor-demo");
const keys = readFileSync(path.join(root, "tests/golden/keys.txt"), "utf8").trim();
const rounds = 3;

let nativeMs = Infinity;
for (let i = 0; i < rounds; ++i) {
  const shots = mkdtempSync(path.join(os.tmpdir(), "zk-golden-"));
  const t0 = performance.now();
  execFileSync(native, ["--headless", "--data", path.join(root, "assets"), "--keys", keys,
    "--shots", shots], { stdio: "ignore" });
  nativeMs = Math.min(nativeMs, performance.now() - t0);
  rmSync(shots, { recursive: true });
}

const server = await serve();
const browser = await launch();
let pageMs = Infinity;
try {
  for (let i = 0; i < rounds; ++i) {
    const { page } = await open(browser, `${server.base}?headless=1&keys=${encodeURIComponent(keys)}`);
    await page.waitForFunction(() => zelkor.status !== null, { timeout: 300_000, polling: 50 });
    pageMs = Math.min(pageMs, await page.evaluate(() => zelkor.ranMs));
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`native ${nativeMs.toFixed(0)} ms, page ${pageMs.toFixed(0)} ms: ` +
  `${(pageMs / nativeMs).toFixed(2)}x native`);
