"use strict";
// A key pressed in the page as the PC keyboard gives it to the BIOS (scan code << 8 |
// character), or -1: a key the PC has not, one pressed before the program runs, or Tab, which
// moves between the page's controls. The program keeps the keyboard's table (the window's
// too) and is asked straight, not by ccall, which hands back a promise while the program
// waits; the key's code goes through a buffer of the program's, taken once it is up.
var pcKey = (() => {
  const kCodeBufferSize = 32;
  let buffer = 0;
  // `e` is a KeyboardEvent, or { code, key } for the on-screen keys.
  const key = e => {
    if (!buffer || e.altKey || e.metaKey || e.code === "Tab") return -1;
    Module.stringToUTF8(e.code, buffer, kCodeBufferSize);
    const c = e.key.length === 1 ? e.key.charCodeAt(0) : 0;
    return Module._zk_page_key(buffer, c, e.ctrlKey ? 1 : 0);
  };
  key.started = () => { buffer = Module._malloc(kCodeBufferSize); };
  return key;
})();
