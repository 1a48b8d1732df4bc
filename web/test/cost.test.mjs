// What the page costs, printed: every browser process's share of a core during the finale's
// star ring and with it paused (medians of a few samples; web/measure.mjs takes more). The
// canvas is given frames only, so it shows no more pictures than the ring turns.
import assert from "node:assert/strict";
import { test } from "node:test";
import { open } from "./browser.mjs";
import { describeCpu, measureCpu } from "./cpu.mjs";
import { session } from "./session.mjs";

const s = session();
const kRingFrameMs = 40.381; // zelkor-demo --log: a key read every 40.381 ms

test("the star ring's cost, running and paused", { timeout: 120_000 }, async () => {
  const { page, errors } = await open(s.browser, s.base + "?scene=19");
  await page.waitForFunction(() => zelkor.size[1] === 480 && zelkor.frames > 10,
    { timeout: 60_000, polling: 20 });
  const ring = await measureCpu(s.browser, page, { count: 3, seconds: 5 });
  console.log(`star ring: ${describeCpu(ring)}; ${ring.fps.toFixed(1)} pictures a second`);
  const turns = ring.pace * 1000 / kRingFrameMs;
  assert.ok(ring.fps <= turns * 1.1 + 1, `${ring.fps} pictures a second for ${turns} ring frames`);
  await page.evaluate(() => zelkor.pause());
  await page.waitForFunction(() => zelkor.state().paused, { polling: 20 });
  const paused = await measureCpu(s.browser, page, { count: 3, seconds: 5 });
  console.log(`star ring paused: ${describeCpu(paused)}`);
  assert.equal(paused.fps, 0);
  assert.deepEqual(errors, []);
});
