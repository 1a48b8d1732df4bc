// The reference beside the script, built from what the library reports about itself: the
// console's command table (the one that parses the lines and prints --help), its renderers
// and the demo's fonts.
import { escape } from "./draw-editor.js";

const kFirstFamilies = ["statements", "renderers", "effect fonts"]; // then the others as they come

// A line to start from for a renderer: its own name in the font it reads.
export function rendererLine(name, font8x16 = "bold.fnt", font16x24 = "bigSerif.fnt") {
  const wide = /W/.test(name.slice(2)), proportional = name.endsWith("P");
  const step = name.startsWith("ZK16x24") ? (proportional ? 18 : 16) : (wide ? 16 : 8) + (proportional ? 2 * (wide + 1) : 0);
  const font = name.startsWith("ZK16x24") ? `${font16x24} 0 ` : name.startsWith("ZK8x16") ? `${font8x16} 0 ` : "";
  return `${name} ${font}"${name}" 20 20 ${step} 0 15`;
}

export function showCommands(box, commands, onPick) {
  let html = "";
  for (const family of new Set([...kFirstFamilies, ...commands.map(c => c.family)])) {
    const members = commands.filter(c => c.family === family);
    if (!members.length) continue;
    html += `<section class="family" data-family="${escape(family)}"><h3>${escape(family)} (${members.length})</h3>`;
    for (const c of members) {
      const params = c.params.map(p =>
        `<span class="param${p.startsWith("[") ? " optional" : ""}">${escape(p)}</span>`).join("");
      const more = c.more ? `<details><summary>more</summary><pre>${escape(c.more)}</pre></details>` : "";
      html += `<div class="command" data-name="${escape(c.name.toLowerCase())}" data-help="${escape(c.help.toLowerCase())}">` +
        `<div class="sig"><button class="name" type="button" data-insert="${escape(c.name)}" title="Add a ${escape(c.name)} line">${escape(c.name)}</button>${params}</div>` +
        `<div class="what">${escape(c.help)}</div>${more}</div>`;
    }
    html += "</section>";
  }
  box.innerHTML = html;
  box.addEventListener("click", e => {
    const name = e.target.closest("[data-insert]")?.dataset.insert;
    if (name) onPick(name);
  });
}

export function filterCommands(box, words) {
  const w = words.trim().toLowerCase();
  for (const family of box.querySelectorAll(".family")) {
    let shown = 0;
    for (const c of family.querySelectorAll(".command")) {
      const on = !w || c.dataset.name.includes(w) || c.dataset.help.includes(w);
      c.hidden = !on;
      shown += on;
    }
    family.hidden = shown === 0;
  }
}

// The naming from the renderers themselves: each cell with its glyphs, each shape's letters
// with their words; then the table of all of them.
export function showRenderers(naming, body, renderers, onPick) {
  const cells = new Map(), shapes = new Map();
  for (const r of renderers) {
    const cell = r.name.slice(0, r.name.length - r.suffix.length - (r.spacing === "proportional" ? 1 : 0));
    cells.set(cell, r.source);
    shapes.set(r.suffix, r.shape);
  }
  naming.innerHTML = [...cells].map(([cell, words]) => `<dt><code>${escape(cell)}</code></dt><dd>${escape(words)}</dd>`).join("") +
    [...shapes].map(([suffix, words]) => `<dt>${suffix ? `<code>${escape(suffix)}</code>` : "no letters"}</dt><dd>${escape(words)}</dd>`).join("") +
    "<dt><code>P</code> last</dt><dd>proportional</dd>";
  body.innerHTML = renderers.map(r => `<tr><td><button class="link" type="button" data-line="${escape(rendererLine(r.name))}">${escape(r.name)}</button></td>` +
    `<td>${escape(r.source)}</td><td>${r.suffix ? `<code>${escape(r.suffix)}</code> ` : ""}${escape(r.shape)}</td><td>${escape(r.spacing)}</td></tr>`).join("");
  body.addEventListener("click", e => {
    const line = e.target.closest("[data-line]")?.dataset.line;
    if (line) onPick(line);
  });
}

export function showFonts(box, fonts, onPick) {
  box.innerHTML = fonts.map(f => {
    const stem = f.name.replace(/\.[^.]*$/, "");
    const big = f.height === 24;
    const uses = big
      ? [`ZK16x24P ${f.name} 0 "Hello" 20 20 18 0 15`, `font16 ${f.name}`]
      : [`ZK8x16P ${f.name} 0 "Hello" 20 20 10 0 15`, `font ${f.name} 0`];
    return `<div class="font"><h4>${escape(f.name)}</h4><div class="meta">${f.width}x${f.height} cells</div>` +
      `<div class="uses">${uses.map(u => `<button class="link" type="button" data-line="${escape(u)}">${escape(u.split(" ")[0])}</button>`).join("")}</div>` +
      `<div class="sheet"><img loading="lazy" src="fonts/${encodeURIComponent(stem)}.png" alt="Contact sheet of ${escape(f.name)}: all 256 glyphs"></div></div>`;
  }).join("");
  box.addEventListener("click", e => {
    const line = e.target.closest("[data-line]")?.dataset.line;
    if (line) onPick(line);
  });
}
