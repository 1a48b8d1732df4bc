// Shared by the browser tests and the measurements: serves the web build with
// scripts/web-serve.sh and drives Debian's chromium through puppeteer-core.
import { execFileSync, spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import net from "node:net";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const siteDir = process.env.ZK_WEB_DIR || path.join(root, "build-web");
// The native programs, to hold the page's output against.
export const nativeBin = path.join(process.env.ZK_BUILD_DIR || path.join(root, "build"), "bin");
const chromium = process.env.ZK_CHROMIUM || "/usr/bin/chromium";

// A port nobody listens on now, so the tests never talk to another server.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    }).on("error", reject);
  });
}

// Serves the site on 127.0.0.1 and resolves to its base URL once it answers.
export async function serve() {
  const port = await freePort();
  const server = spawn(path.join(root, "scripts/web-serve.sh"), [String(port), siteDir], {
    stdio: "ignore",
  });
  const base = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    if (server.exitCode !== null) throw new Error("web-serve.sh exited with " + server.exitCode);
    try {
      if ((await fetch(base + "index.html")).ok) return { base, close: () => server.kill() };
    } catch {
      // not listening yet
    }
    await new Promise(r => setTimeout(r, 100));
  }
  server.kill();
  throw new Error("web-serve.sh did not answer on " + base);
}

export function launch() {
  const args = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", "--hide-scrollbars"];
  // Chromium's sandbox refuses to start as root, which is how CI runs.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromium, headless: true, args });
}

// The native headless run's shots (scripts/golden-shots.sh): name -> SHA-256 of what it
// shows (png.mjs's seenSum).
export function goldenSums() {
  const text = readFileSync(path.join(root, "tests/golden/shots.sha256"), "utf8");
  return new Map(text.trim().split("\n").map(l => l.split(/\s+/)).map(([sum, name]) => [name, sum]));
}

// A page that fails the test on any script error.
export async function open(browser, url, viewport = { width: 1400, height: 1100 }) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", e => errors.push(String(e && e.message)));
  page.on("console", m => { if (m.type() === "error") errors.push(m.text()); });
  await page.setViewport(viewport);
  await page.goto(url);
  return { page, errors };
}

// Processor seconds used so far by every process of the browser (the page's renderer, the GPU
// process that puts its canvas on the screen, the browser itself and its helpers), by kind,
// from /proc.
export function browserCpuSeconds(browser) {
  const procs = execFileSync("ps", ["-e", "-o", "pid=,ppid=,args="], { encoding: "utf8" })
    .split("\n").filter(Boolean).map(l => {
      const m = l.trim().match(/^(\d+)\s+(\d+)\s+(.*)$/);
      return { pid: +m[1], ppid: +m[2], args: m[3] };
    });
  const root = browser.process().pid;
  const ours = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of procs) if (!ours.has(p.pid) && ours.has(p.ppid)) { ours.add(p.pid); grew = true; }
  }
  const ticks = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
  const byKind = {};
  for (const p of procs) {
    if (!ours.has(p.pid)) continue;
    const kind = p.pid === root ? "browser" : (p.args.match(/--type=([\w-]+)/) || [, "other"])[1];
    try {
      const stat = readFileSync(`/proc/${p.pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      byKind[kind] = (byKind[kind] || 0) + (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch {
      // ended meanwhile
    }
  }
  return byKind;
}
