// The script editor: a plain textarea over a mirror that shows the same text coloured, the
// lines that failed marked with their message beside them, and the signature of the command
// under the caret below. The colouring is for the eye only; the library's parser decides.
export const escape = s => s.replace(/[&<>"]/g, c => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);

const span = (kind, text) => `<span class="t-${kind}">${escape(text)}</span>`;

export class Editor {
  constructor({ source, mirror, gutter, hint, onChange }) {
    Object.assign(this, { source, mirror, gutter, hint, onChange });
    this.commands = new Map(); // name -> {signature, help}
    this.marks = new Map();    // line -> {kind, message}
    this.current = 0;
    source.addEventListener("input", () => { this.render(); onChange(this.text); });
    source.addEventListener("scroll", () => this.follow());
    for (const e of ["keyup", "click", "focus", "select"]) source.addEventListener(e, () => this.caretMoved());
    document.addEventListener("selectionchange", () => {
      if (document.activeElement === source) this.caretMoved();
    });
    new ResizeObserver(() => this.follow()).observe(source);
  }

  get text() { return this.source.value; }

  // Replaces the whole script; as an edit the person can undo, unless `quietly`.
  setText(text, quietly = false) {
    const s = this.source;
    if (!quietly) {
      s.focus();
      s.select();
      // insertText keeps the textarea's undo history, which assigning the value loses.
      if (document.execCommand("insertText", false, text) && s.value === text) {
        s.setSelectionRange(0, 0);
        s.scrollTop = 0;
        return;
      }
    }
    s.value = text;
    s.setSelectionRange(0, 0);
    s.scrollTop = 0;
    this.render();
    this.onChange(text);
  }

  // Adds a line after the caret's line (or on it, when it is blank) and puts the caret there.
  insertLine(line) {
    const s = this.source, v = s.value;
    const end = v.indexOf("\n", s.selectionStart);
    const at = end < 0 ? v.length : end;
    const start = v.lastIndexOf("\n", s.selectionStart - 1) + 1;
    const blank = v.slice(start, at).trim() === "";
    s.focus();
    s.setSelectionRange(blank ? start : at, at);
    const text = (blank ? "" : "\n") + line;
    if (!document.execCommand("insertText", false, text)) {
      s.setRangeText(text, blank ? start : at, at, "end");
      s.dispatchEvent(new Event("input"));
    }
  }

  setCommands(commands) {
    this.commands = new Map(commands.map(c => [c.name, c]));
    this.render();
  }

  // Marks: [{line, message, kind: "error"|"warning"}]; the first of a line wins.
  setMarks(marks) {
    this.marks = new Map();
    for (const m of marks) if (m.line > 0 && !this.marks.has(m.line)) this.marks.set(m.line, m);
    this.render();
  }

  goto(line) {
    const s = this.source, lines = s.value.split("\n");
    let at = 0;
    for (let i = 0; i < line - 1 && i < lines.length; ++i) at += lines[i].length + 1;
    s.focus();
    s.setSelectionRange(at, at + (lines[line - 1] || "").length);
    const lh = parseFloat(getComputedStyle(s).lineHeight) || 20;
    s.scrollTop = Math.max(0, (line - 3) * lh);
    this.caretMoved();
  }

  colour(line) {
    let out = "", i = 0, first = true;
    while (i < line.length) {
      const c = line[i];
      let j = i;
      if (c === " " || c === "\t" || c === "\r") {
        while (j < line.length && " \t\r".includes(line[j])) ++j;
        out += escape(line.slice(i, j));
      } else if (c === "#") {
        out += span("c", line.slice(i));
        break;
      } else if (c === '"') {
        for (++j; j < line.length && line[j] !== '"'; ++j) if (line[j] === "\\") ++j;
        j = Math.min(j + 1, line.length);
        out += span("s", line.slice(i, j));
        first = false;
      } else {
        while (j < line.length && !' \t\r"#'.includes(line[j])) ++j;
        const w = line.slice(i, j);
        const kind = first ? (this.commands.size === 0 || this.commands.has(w) ? "k" : "u")
          : /^[+-]?\d+$/.test(w) ? "n" : /\.fnt$/i.test(w) || w.toLowerCase() === "rom8x16" ? "f" : "w";
        out += span(kind, w);
        first = false;
      }
      i = j;
    }
    return out;
  }

  render() {
    const lines = this.text.split("\n");
    let numbers = "", code = "";
    lines.forEach((line, i) => {
      const mark = this.marks.get(i + 1);
      const cls = mark ? mark.kind : "";
      numbers += `<div class="${cls}">${i + 1}</div>`;
      const message = mark ? `<span class="msg">${escape(mark.message.split("\n")[0])}</span>` : "";
      code += `<div class="line ${cls}">${this.colour(line)}${message}</div>`;
    });
    this.gutter.innerHTML = numbers;
    this.mirror.innerHTML = code;
    this.current = 0;
    this.caretMoved();
    this.follow();
  }

  follow() {
    const s = this.source;
    this.mirror.style.transform = `translate(${-s.scrollLeft}px, ${-s.scrollTop}px)`;
    this.gutter.style.transform = `translateY(${-s.scrollTop}px)`;
  }

  lineAtCaret() {
    const s = this.source;
    return s.value.slice(0, s.selectionStart).split("\n").length;
  }

  caretMoved() {
    const line = this.lineAtCaret();
    if (line === this.current) return;
    for (const el of [this.gutter.children[this.current - 1], this.mirror.children[this.current - 1]])
      el?.classList.remove("current");
    this.current = line;
    for (const el of [this.gutter.children[line - 1], this.mirror.children[line - 1]])
      el?.classList.add("current");
    this.showHint(line);
  }

  showHint(line) {
    const text = this.text.split("\n")[line - 1] || "";
    const name = (/^\s*([^\s"#]+)/.exec(text) || [])[1];
    const command = name && this.commands.get(name);
    const mark = this.marks.get(line);
    let html;
    if (mark) {
      const [first, ...rest] = mark.message.split("\n");
      html = `<span class="bad">Line ${line}: ${escape(first)}</span>` +
        rest.map(r => ` <code>${escape(r.trim())}</code>`).join("");
    } else if (command) {
      html = `<code>${escape(command.signature)}</code> &nbsp;${escape(command.help)}`;
    } else {
      html = "One library call per line, redrawn as you type. <kbd>Ctrl</kbd>+<kbd>Enter</kbd> redraws at once.";
    }
    this.hint.innerHTML = html;
  }
}
