// Moments in the page: the chapter menu runs on to a chapter's first frame and holds it there
// while paused, naming it; the moment's link replays to it.
import assert from "node:assert/strict";
import { test } from "node:test";
import { open } from "./browser.mjs";
import { session } from "./session.mjs";

const s = session();

// Chooses chapter `n` in the menu with the demo paused, and resolves once it has landed there.
async function choose(page, n) {
  await page.select("#chapters", String(n));
  await page.waitForFunction(k => zelkor.state().chapter === k && zelkor.state().paused &&
    zelkor.shownMs === zelkor.state().timeMs, { timeout: 30_000, polling: 20 }, n);
  return page.evaluate(() => zelkor.state());
}

test("the chapter menu goes on to a chapter and holds it; its link replays to it", { timeout: 120_000 }, async () => {
  const { page, errors } = await open(s.browser, s.base);
  await page.waitForFunction(() => zelkor.text.includes("Hit any key..."), { polling: 20 });
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => zelkor.state().chapter === 1, { timeout: 30_000, polling: 20 });
  await page.evaluate(() => zelkor.pause());
  for (const n of [5, 9]) {
    const state = await choose(page, n);
    assert.equal(state.name, (await page.evaluate(k => zelkor.chapters.find(c => c.number === k).name, n)));
    assert.equal(await page.$eval("#chapter", e => e.textContent), `Scene ${n}: ${state.name}`);
  }
  const held = await page.evaluate(() => zelkor.state().timeMs);
  const url = new URL(await page.evaluate(() => zelkor.link()));
  assert.equal(Number(url.searchParams.get("at")), Math.round(held));
  await page.close();

  const { page: again } = await open(s.browser, s.base + url.search);
  await again.waitForFunction(at => zelkor.state().paused && Math.abs(zelkor.state().timeMs - at) < 1,
    { timeout: 30_000, polling: 20 }, Number(url.searchParams.get("at")));
  assert.equal(await again.evaluate(() => zelkor.state().chapter), 9);
  assert.deepEqual(errors, []);
  await again.close();
});
