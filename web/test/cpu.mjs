// Processor share of the whole browser while a page runs, sampled as measure.mjs and the
// cost test take it: several samples, each over `seconds`, and their medians.
import { browserCpuSeconds } from "./browser.mjs";

const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = values => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

// One sample: each kind of process's share of a core, the pictures the page showed a second
// and how fast the machine's time went against real time.
async function sample(browser, page, seconds) {
  const state = () => page.evaluate(() => ({ frames: zelkor.frames, clockMs: zelkor.clockMs }));
  const cpu0 = browserCpuSeconds(browser), s0 = await state();
  const t0 = performance.now();
  await sleep(seconds * 1000);
  const cpu1 = browserCpuSeconds(browser), s1 = await state();
  const wall = (performance.now() - t0) / 1000;
  const shares = {};
  for (const kind of new Set([...Object.keys(cpu0), ...Object.keys(cpu1)]))
    shares[kind] = ((cpu1[kind] || 0) - (cpu0[kind] || 0)) / wall;
  shares.total = Object.values(shares).reduce((a, b) => a + b, 0);
  return { shares, fps: (s1.frames - s0.frames) / wall, pace: (s1.clockMs - s0.clockMs) / 1000 / wall };
}

// Medians over `count` samples: { shares: {renderer, gpu-process, browser, ..., total}, fps, pace }.
export async function measureCpu(browser, page, { count = 5, seconds = 10 } = {}) {
  const samples = [];
  for (let i = 0; i < count; ++i) samples.push(await sample(browser, page, seconds));
  const kinds = new Set(samples.flatMap(s => Object.keys(s.shares)));
  const shares = {};
  for (const kind of kinds) shares[kind] = median(samples.map(s => s.shares[kind] || 0));
  return { shares, fps: median(samples.map(s => s.fps)), pace: median(samples.map(s => s.pace)),
    samples: samples.length };
}

// "renderer 2.1% + gpu-process 1.0% = 3.1% of a core (browser 0.4%, ...)"
export function describeCpu({ shares }) {
  const pct = v => (100 * v).toFixed(1) + "%";
  const main = ["renderer", "gpu-process"];
  const rest = Object.keys(shares).filter(k => !main.includes(k) && k !== "total")
    .map(k => `${k} ${pct(shares[k])}`).join(", ");
  const sum = main.reduce((a, k) => a + (shares[k] || 0), 0);
  return `renderer ${pct(shares.renderer || 0)} + GPU ${pct(shares["gpu-process"] || 0)} = ` +
    `${pct(sum)} of a core; all processes ${pct(shares.total)} (${rest})`;
}
