"use strict";
// A key pressed in the page as the PC keyboard gives it to the BIOS: the scan code beside the
// character (scan << 8 | character), -1 for a key the PC has not or the page keeps (Tab moves
// between the page's controls).
var pcKey = (() => {
  // The keyboard's scan codes, by key position.
  const scan = { Escape: 0x01, Minus: 0x0C, Equal: 0x0D, Backspace: 0x0E,
    BracketLeft: 0x1A, BracketRight: 0x1B, Enter: 0x1C, NumpadEnter: 0x1C, Semicolon: 0x27,
    Quote: 0x28, Backquote: 0x29, Backslash: 0x2B, Comma: 0x33, Period: 0x34, Slash: 0x35,
    Space: 0x39 };
  "1234567890".split("").forEach((d, i) => { scan["Digit" + d] = 0x02 + i; });
  ["QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"].forEach((row, r) => {
    row.split("").forEach((c, i) => { scan["Key" + c] = [0x10, 0x1E, 0x2C][r] + i; });
  });
  // Keys without a character of their own: character 0 and the scan code.
  const extended = { ArrowUp: 0x48, ArrowDown: 0x50, ArrowLeft: 0x4B, ArrowRight: 0x4D,
    Home: 0x47, End: 0x4F, PageUp: 0x49, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
    F11: 0x85, F12: 0x86 };
  for (let i = 1; i <= 10; ++i) extended["F" + i] = 0x3A + i;
  const controls = { Enter: 13, Escape: 27, Backspace: 8 };

  // `e` is a KeyboardEvent, or { code, key } for the on-screen keys.
  return e => {
    if (e.altKey || e.metaKey) return -1;
    if (e.code in extended) return extended[e.code] << 8;
    const s = scan[e.code];
    if (s === undefined) return -1;
    if (e.key in controls) return s << 8 | controls[e.key];
    if (e.ctrlKey) return /^Key[A-Z]$/.test(e.code) ? s << 8 | (e.code.charCodeAt(3) - 64) : -1;
    const c = e.key.length === 1 ? e.key.charCodeAt(0) : 0;
    return c > 0 && c < 127 ? s << 8 | c : -1;
  };
})();
