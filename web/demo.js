"use strict";
// The page's side of the web host (host/web/web_page.cpp calls into `zelkor`): it shows what
// the program shows, queues the keys and the controls' wishes for the program's next turn, and
// hands the URL's parameters to the program as its command line. `window.zelkor` is also the
// contract for scripts: state(), pause(), resume(), chapters, shots.
var zelkor = (() => {
  // The program's event numbers (web::PageEvent::Kind).
  const Event = { Key: 1, Screenshot: 2, Pause: 3, Speed: 4, Record: 5, Seek: 6, Move: 7,
    Chapter: 8 };
  const params = new URLSearchParams(location.search);
  const screen = makeScreen(document.getElementById("stage"), document.getElementById("screen"));
  const listeners = [];
  const queue = [];
  let wake = null;      // ends the program's nap
  const saved = [0, 0]; // screenshots and recordings offered so far

  const page = {
    screen,
    frames: 0,          // pictures shown
    size: [640, 480],   // the program's picture
    clockMs: 0,         // the machine's clock at the latest turn
    shownMs: 0,         // the machine's clock when the picture on the canvas was taken
    paused: false,      // the machine is held still
    waitingFor: "",     // what the program waits for, in words
    finished: false,    // the program has ended (the page stays as it was)
    status: null,       // the program's exit status once it has returned
    error: "",          // the latest line the program wrote on stderr
    shots: null,        // name -> PNG (or text) bytes, once ended
    chapters: [],       // { number, name, startMs }: startMs once the run has reached it
    text: "",           // the text screen, empty in graphics mode
    texts: [],          // each text screen shown, with the page clock when it came
    notices: [],        // what the page told the visitor about its link

    // Calls `f` whenever what the page tells the viewer changes.
    onChange(f) { listeners.push(f); },

    chapter: 0,         // the chapter under way
    state() {
      const chapter = page.chapters.find(c => c.number === page.chapter);
      return { chapter: chapter ? chapter.number : 0, name: chapter ? chapter.name : "",
        timeMs: page.clockMs, paused: page.paused, ended: page.finished };
    },
    pause() { page.send(Event.Pause, 1); },
    resume() { page.send(Event.Pause, 0); },
    // To virtual time `ms`, replaying the keys so far.
    seek(ms) { page.send(Event.Seek, ms); },
    // `ms` on (back when negative) from where the run is.
    move(ms) { page.send(Event.Move, ms); },
    // To the first frame of chapter `number`.
    toChapter(number) { page.send(Event.Chapter, number); },
    journal: "",        // the keys so far, as a key script
    trace: null,        // the frame trace with ?trace=1, once ended
    // A link that opens this page at this moment: the keys so far replayed to its time.
    link() {
      const url = new URL(location.href);
      url.search = "";
      // Rounded up: the link shows the latest frame at or before its time, so a time a
      // little before the frame held here would show the one before it.
      url.searchParams.set("at", String(Math.ceil(page.clockMs * 1000) / 1000));
      url.searchParams.set("keys", page.journal || "wait:0");
      return url.toString();
    },
    // Times the period pace; 0: as fast as it goes.
    setSpeed(rate) { page.send(Event.Speed, rate); },
    screenshot() { page.send(Event.Screenshot); },
    recording: false,
    // Starts recording the frames the screen shows, or stops and offers the animated PNG.
    record(on) {
      page.recording = on;
      page.send(Event.Record, on ? 1 : 0);
      notify();
    },
    // A key for the program (scan << 8 | character). Keys typed while it is held are dropped, as
    // a paused machine takes none.
    type(code) {
      if (code >= 0 && !page.paused && !page.finished) page.send(Event.Key, code);
    },
    send(kind, value = 0) {
      queue.push({ kind, value });
      if (wake) wake();
    },
    takeEvent() { return queue.shift(); },
    // The program's turn given to the browser: over after `ms`, or at the next event.
    nap(ms) {
      return new Promise(resolve => {
        const timer = setTimeout(() => { wake = null; resolve(); }, ms);
        wake = () => { clearTimeout(timer); wake = null; resolve(); };
      });
    },

    chapterAt(ms) {
      let found = null;
      for (const c of page.chapters) if (c.startMs !== null && c.startMs <= ms) found = c;
      return found;
    },

    // --- the program's calls ---
    addChapter(number, name) { page.chapters.push({ number, name, startMs: null }); },
    chaptersReached(pairs) {
      for (const c of page.chapters) c.startMs = null;
      for (let i = 0; i < pairs.length; i += 2) {
        const c = page.chapters.find(c => c.number === pairs[i]);
        if (c) c.startMs = pairs[i + 1];
      }
      notify();
    },

    show(rows, width, height, top, bottom, border, atMs) {
      screen.show(rows, width, height, top, bottom, border);
      page.size = screen.size;
      ++page.frames;
      const tenth = Math.floor(atMs / 100) !== Math.floor(page.shownMs / 100);
      page.shownMs = atMs;
      if (tenth) notify();
    },

    showText(text) {
      if (text === page.text) return;
      page.text = text;
      if (page.texts.length < 100) page.texts.push({ text, at: performance.now() });
      document.getElementById("screen").textContent = text; // for a screen reader
    },

    // The viewer is told the time of the picture on the screen, not the running clock: each
    // change of the page costs a picture of it, and a still screen shows one moment.
    moment(clockMs, chapter, paused, waitingFor) {
      const changed = paused !== page.paused || waitingFor !== page.waitingFor ||
        chapter !== page.chapter;
      page.clockMs = clockMs;
      page.chapter = chapter;
      page.paused = paused;
      page.waitingFor = waitingFor;
      if (changed) notify();
    },

    // A screenshot (0) or a recording (1) from the program, numbered on.
    saveFromProgram(bytes, what) {
      const number = String(saved[what]++).padStart(3, "0");
      page.save(bytes, (what === 1 ? "zelkor-recording-" : "zelkor-") + number + ".png");
    },

    // Offers bytes to the person as a file (a script may take them instead).
    save(bytes, name, type = "image/png") {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([bytes], { type }));
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    },

    badParameter(index, why) {
      const { name, value } = argumentSources[index];
      tell(visitorMessage(name, value, why));
    },

    programEnded() {
      page.finished = true;
      page.paused = false;
      notify();
    },

    startedAt: null, // performance.now() when the program started, its files loaded
    ranMs: null,     // how long the program ran, once ended
    ended(code) {
      page.ranMs = performance.now() - page.startedAt;
      const shots = {};
      const fs = Module.FS;
      if (fs.analyzePath("/shots").exists)
        for (const name of fs.readdir("/shots").filter(n => !n.startsWith(".")).sort())
          shots[name] = fs.readFile("/shots/" + name);
      page.shots = shots;
      // ?trace=1: the frame trace, to compare with any other run of the same keys.
      if (fs.analyzePath("/zelkor.trace").exists) {
        const trace = fs.readFile("/zelkor.trace");
        page.trace = new TextDecoder().decode(trace);
        page.save(trace, "zelkor.trace", "text/plain");
      }
      page.status = code;
      page.finished = true;
      notify();
    },
  };

  function notify() { for (const f of listeners) f(page); }

  function tell(message) {
    page.notices.push(message);
    notify();
  }
  page.tell = tell;

  // The URL's parameters as the program's options, each one argument, in an order the
  // program can take one at a time (--headless needs its script before it).
  const kOptions = {
    scene: v => "--scene=" + v,
    speed: v => "--speed=" + v,
    keys: v => "--keys=" + v,
    auto: v => v ? "--auto=" + v : "--auto",
    at: v => "--at=" + v,
    trace: () => "--trace=/zelkor.trace",
    headless: () => "--headless",
  };
  const kPageOnly = ["scale"];
  const argumentSources = [];
  page.arguments = () => {
    const args = [];
    for (const name of Object.keys(kOptions)) {
      if (!params.has(name)) continue;
      const value = params.get(name);
      if ((name === "headless" || name === "trace") && value !== "1") {
        tell(`${name}=${value} means nothing here: ${name}=1 turns it on; the demo runs as usual.`);
        continue;
      }
      // A moment without keys is reached with Enter at every wait, as auto types it.
      if (name === "at" && !params.has("keys") && !params.has("auto")) {
        args.push("--auto");
        argumentSources.push({ name, value });
      }
      args.push(kOptions[name](value));
      argumentSources.push({ name, value });
    }
    for (const name of new Set(params.keys())) {
      if (name in kOptions || kPageOnly.includes(name)) continue;
      const known = [...Object.keys(kOptions), ...kPageOnly];
      const near = known.find(k => editDistance(k, name.toLowerCase()) <= 2);
      tell(`This page has no setting "${name}"` + (near ? ` (did you mean ${near}?)` : "") +
        `; it knows ${known.join(", ")}. The demo runs as usual.`);
    }
    // A link to a moment holds the run there once it has been replayed to it.
    if (params.has("at") && params.get("headless") !== "1") page.pause();
    // Shots stay in the page's memory, for its script to take once the run has ended.
    if (params.get("headless") === "1" || params.has("keys") || params.has("auto"))
      args.push("--shots=/shots");
    return args;
  };

  // What the program could not take from the link, in words for the person who opened it.
  function visitorMessage(name, value, why) {
    const scenes = page.chapters.length - 1; // and the closing screen
    const cases = {
      scene: `There is no scene ${value}; scenes are 1 to ${scenes}. The demo starts at the beginning.`,
      speed: `There is no speed "${value}"; speeds are period and max. The demo runs at the period's pace.`,
      auto: `auto=${value} is not a time: give milliseconds, as in auto=1000. Nothing is typed for you.`,
      keys: `The link's keys could not be read (${why}), so none are typed for you.`,
      headless: `headless=1 needs keys to type (keys=... or auto); the demo runs as usual.`,
      at: `at=${value} is not a time: give milliseconds of the demo's clock, as in at=42000.`,
    };
    return cases[name] || `The link's ${name}=${value} could not be used (${why}).`;
  }

  function editDistance(a, b) {
    const row = Array.from({ length: b.length + 1 }, (_, i) => i);
    for (let i = 1; i <= a.length; ++i) {
      let diagonal = row[0];
      row[0] = i;
      for (let j = 1; j <= b.length; ++j) {
        const up = row[j];
        row[j] = Math.min(row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] === b[j - 1] ? 0 : 1));
        diagonal = up;
      }
    }
    return row[b.length];
  }

  return page;
})();

var Module = {
  arguments: zelkor.arguments(),
  print: text => console.log(text),
  printErr: text => { console.error(text); zelkor.error = text; },
  onRuntimeInitialized: () => { zelkor.startedAt = performance.now(); pcKey.started(); },
  onAbort: what => { zelkor.error = "stopped: " + what; zelkor.ended(-1); },
};

// A browser that suspends a program on a promise runs the module built for that (no Asyncify
// and no JavaScript between its frames: less code to compile when the page opens, and faster);
// another, the one Asyncify lets wait. Either loads the same data files.
(() => {
  const suspends = typeof WebAssembly === "object" &&
    typeof WebAssembly.Suspending === "function" && typeof WebAssembly.promising === "function";
  if (suspends) {
    Module.instantiateWasm = (imports, receive) => {
      // The nap's promise suspends the program, which main runs on a stack that can wait.
      imports.env.zk_page_nap = new WebAssembly.Suspending(imports.env.zk_page_nap);
      WebAssembly.instantiateStreaming(fetch("zelkor-jspi.wasm", { credentials: "same-origin" }),
        imports).then(({ instance, module }) => {
        receive({ exports: { ...instance.exports,
          main: WebAssembly.promising(instance.exports.main) } }, module);
      }, e => Module.onAbort(String(e)));
      return {};
    };
  }
  const program = document.createElement("script");
  program.src = suspends ? "zelkor-jspi.js" : "zelkor.js";
  program.async = true;
  document.body.append(program);
})();
