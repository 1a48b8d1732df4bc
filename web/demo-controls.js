"use strict";
// The page around the picture: the status line, the controls and their keys, the keys for
// fingers, and the messages about the link. Nothing here reaches the demo but the keys typed
// on the picture, the on-screen keys and a tap on the picture (Enter).
(() => {
  const $ = id => document.getElementById(id);
  const stage = $("stage"), canvas = $("screen");
  const params = new URLSearchParams(location.search);
  const kEnter = 0x1C << 8 | 13;

  // --- what the viewer is told ---
  function clock(ms) {
    const tenths = Math.floor(ms / 100);
    const s = Math.floor(tenths / 10);
    return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, "0")}.${tenths % 10}`;
  }

  let shownNotices = 0;
  function render(z) {
    const s = z.state();
    $("chapter").textContent = s.ended ? "The demo has ended" :
      s.chapter ? `Scene ${s.chapter}: ${s.name}` : "ZELKOR 4.5 demo";
    $("time").textContent = clock(z.shownMs);
    const state = $("state");
    state.classList.toggle("ended", s.ended);
    state.textContent = s.ended ? (z.status > 0 ? stopped(z) : "Restart to see it again") :
      s.paused ? "Paused" : z.waitingFor ? capital(z.waitingFor) : speedNote();
    const pause = $("pause");
    pause.disabled = s.ended;
    pause.querySelector("use").setAttribute("href", s.paused ? "#i-play" : "#i-pause");
    pause.querySelector("span").textContent = s.paused ? "Resume" : "Pause";
    pause.setAttribute("aria-pressed", String(s.paused));
    $("restart").classList.toggle("primary", s.ended);
    const record = $("record");
    record.setAttribute("aria-pressed", String(z.recording));
    record.querySelector("use").setAttribute("href", z.recording ? "#i-stop" : "#i-record");
    record.querySelector("span").textContent = z.recording ? "Stop and save" : "Record";
    record.classList.toggle("recording", z.recording);
    for (const id of ["faster", "speed"]) $(id).disabled = s.ended || speedFromLink;
    const chapters = $("chapters");
    if (chapters.options.length !== z.chapters.length) {
      chapters.replaceChildren(...z.chapters.map(c => new Option(
        c.number === z.chapters.at(-1).number ? capital(c.name) : `${c.number}. ${c.name}`,
        String(c.number))));
    }
    if (s.chapter) chapters.value = String(s.chapter);
    const canMove = !speedFromLink && z.status === null;
    for (const id of ["previous", "next", "back", "forward", "chapters"]) $(id).disabled = !canMove;
    $("link").disabled = z.status !== null;
    for (; shownNotices < z.notices.length; ++shownNotices) addNotice(z.notices[shownNotices]);
    hint();
  }

  const capital = text => text.charAt(0).toUpperCase() + text.slice(1);
  function stopped(z) {
    if (z.status === 3) return "The link's keys are used up";
    return "Stopped" + (z.error ? ": " + z.error : "");
  }

  function addNotice(message) {
    const box = document.createElement("div");
    box.className = "notice";
    const text = document.createElement("p");
    text.textContent = message;
    const close = document.createElement("button");
    close.type = "button";
    close.setAttribute("aria-label", "Dismiss");
    close.textContent = "\u00d7";
    close.addEventListener("click", () => { box.remove(); zelkor.screen.layout(); });
    box.append(text, close);
    $("notices").append(box);
    zelkor.screen.layout();
  }

  // A word on the picture when keys would not reach it.
  function hint() {
    const h = $("hint");
    let text = "";
    if (zelkor.finished) text = "";
    else if (zelkor.paused) text = "Paused \u2014 Pause or the button to go on";
    else if (document.activeElement !== canvas && !touch)
      text = "Click the picture to type";
    h.textContent = text;
    h.hidden = !text;
  }

  // --- speed ---
  // A link's speed=max is the program's own (the period machine's costs dropped), not the
  // page's, so the page's speed is not offered beside it.
  const speedFromLink = params.get("speed") === "max";
  let rate = 1, holding = false;
  function speedNote() {
    if (holding) return "4\u00d7";
    return rate === 0 ? "As fast as it goes" : "";
  }
  function applySpeed() {
    zelkor.setSpeed(holding ? 4 : rate);
    render(zelkor);
  }
  $("speed").addEventListener("change", e => {
    rate = Number(e.target.value);
    applySpeed();
  });
  const faster = $("faster");
  const hold = on => {
    if (holding === on) return;
    holding = on;
    faster.setAttribute("aria-pressed", String(on));
    applySpeed();
  };
  faster.addEventListener("pointerdown", e => {
    faster.setPointerCapture(e.pointerId);
    hold(true);
  });
  for (const type of ["pointerup", "pointercancel", "lostpointercapture"])
    faster.addEventListener(type, () => hold(false));
  faster.addEventListener("keydown", e => {
    if (e.key === " " || e.key === "Enter") {
      e.preventDefault();
      hold(true);
    }
  });
  faster.addEventListener("keyup", () => hold(false));
  faster.addEventListener("blur", () => hold(false));
  faster.addEventListener("contextmenu", e => e.preventDefault());

  // --- scale ---
  const scale = $("scale");
  let stored = null;
  try { stored = localStorage.getItem("zelkor.scale"); } catch { /* storage refused */ }
  const chosen = params.get("scale") || stored || "fill";
  const known = { fill: "fill", sharp: "fill", pixel: "pixel" };
  if (!(chosen in known)) {
    zelkor.notices.push(`There is no scale "${chosen}"; scales are fill and pixel. The picture fills the page.`);
  }
  scale.value = known[chosen] || "fill";
  zelkor.screen.setMode(scale.value);
  scale.addEventListener("change", () => {
    zelkor.screen.setMode(scale.value);
    try { localStorage.setItem("zelkor.scale", scale.value); } catch { /* storage refused */ }
  });

  // --- the controls ---
  const togglePause = () => {
    if (zelkor.finished) return;
    if (zelkor.paused) zelkor.resume(); else zelkor.pause();
  };
  const fullScreen = () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().finally(() => canvas.focus()).catch(() => {});
  };
  // Moves in time replay the keys so far; once the program has returned (a link's keys used
  // up), only a new start is left.
  const restart = () => { if (zelkor.status !== null) location.reload(); else zelkor.seek(0); };
  const chapterStep = step => {
    const current = zelkor.state().chapter;
    const i = zelkor.chapters.findIndex(c => c.number === current);
    if (step < 0 && i <= 0) zelkor.seek(0);
    else if (step < 0) zelkor.toChapter(zelkor.chapters[i - 1].number);
    else if (i + 1 < zelkor.chapters.length) zelkor.toChapter(zelkor.chapters[i + 1].number);
  };
  const copyLink = () => {
    const link = zelkor.link();
    const told = () => zelkor.tell("A link to this moment is in the clipboard: " + link);
    if (navigator.clipboard) navigator.clipboard.writeText(link).then(told, () => zelkor.tell("The link to this moment: " + link));
    else zelkor.tell("The link to this moment: " + link);
  };
  const actions = {
    pause: togglePause,
    restart,
    full: fullScreen,
    shot: () => zelkor.screenshot(),
    record: () => zelkor.record(!zelkor.recording),
    previous: () => chapterStep(-1),
    next: () => chapterStep(1),
    back: () => zelkor.move(-5000),
    forward: () => zelkor.move(5000),
    link: copyLink,
  };
  $("chapters").addEventListener("change", e => zelkor.toChapter(Number(e.target.value)));
  for (const [id, act] of Object.entries(actions)) {
    $(id).addEventListener("click", e => {
      act();
      // A click gives the keys back to the picture; a key on the button leaves them there.
      if (e.detail > 0 && !touch) canvas.focus();
    });
  }
  if (speedFromLink) {
    $("speed").value = "0";
    $("speed").title = "Set by the link (speed=max)";
  }

  // The page's own keys, wherever the focus is: they never reach the demo.
  document.addEventListener("keydown", e => {
    let act = null;
    if (e.code === "Pause" && !e.ctrlKey) act = togglePause;
    else if (e.key === "Enter" && e.altKey && !e.ctrlKey) act = fullScreen;
    else if (e.key === "Home" && e.ctrlKey && !e.altKey) act = restart;
    else if (e.key === "ArrowLeft" && e.ctrlKey && !e.altKey) act = () => chapterStep(-1);
    else if (e.key === "ArrowRight" && e.ctrlKey && !e.altKey) act = () => chapterStep(1);
    else if (e.key === "ArrowLeft" && e.altKey && !e.ctrlKey) act = () => zelkor.move(-5000);
    else if (e.key === "ArrowRight" && e.altKey && !e.ctrlKey) act = () => zelkor.move(5000);
    if (!act) return;
    e.preventDefault();
    e.stopPropagation();
    if (!e.repeat) act();
  }, true);

  // Keys typed on the picture are the demo's.
  canvas.addEventListener("keydown", e => {
    const code = pcKey(e);
    if (code < 0) return;
    e.preventDefault();
    zelkor.type(code);
  });
  canvas.addEventListener("blur", hint);
  canvas.addEventListener("focus", hint);
  stage.addEventListener("mousedown", e => { e.preventDefault(); canvas.focus(); });

  // --- touch: a tap on the picture is Enter; the key bar types the keys a finger lacks ---
  let touch = navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches;
  const showTouch = () => {
    touch = true;
    $("keybar").hidden = false;
    hint();
    zelkor.screen.layout();
  };
  if (touch) showTouch();
  let tap = null;
  stage.addEventListener("pointerdown", e => {
    if (e.pointerType === "mouse") return;
    if (!touch) showTouch();
    tap = { id: e.pointerId, x: e.clientX, y: e.clientY, at: e.timeStamp };
  });
  stage.addEventListener("pointerup", e => {
    if (!tap || tap.id !== e.pointerId) return;
    const moved = Math.hypot(e.clientX - tap.x, e.clientY - tap.y);
    if (moved < 24 && e.timeStamp - tap.at < 800) zelkor.type(kEnter);
    tap = null;
  });
  stage.addEventListener("pointercancel", () => { tap = null; });
  for (const button of $("keybar").querySelectorAll("button")) {
    const code = button.dataset.key;
    const key = { Enter: "Enter", Escape: "Escape", Space: " " }[code] || code;
    // The key goes at the touch, and the focus stays where it was.
    button.addEventListener("pointerdown", e => {
      e.preventDefault();
      zelkor.type(pcKey({ code, key }));
    });
    button.addEventListener("click", e => {
      if (e.detail === 0) zelkor.type(pcKey({ code, key })); // from the keyboard
    });
  }

  zelkor.onChange(render);
  window.addEventListener("resize", () => zelkor.screen.layout());
  document.addEventListener("fullscreenchange", () => zelkor.screen.layout());
  zelkor.screen.layout();
  render(zelkor);
  canvas.focus();
})();
