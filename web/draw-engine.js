// The page's side of the worker (draw-worker.js): requests and their answers, one at a time
// in the worker's order. A run that takes too long ends the worker; a new one starts with the
// person's files written to it again.
const kRunLimitMs = 10_000;

export class Engine {
  constructor() {
    this.files = new Map(); // name -> bytes, written to every worker
    this.next = 1;
    this.waiting = new Map();
    this.start();
  }

  start() {
    this.worker = new Worker("draw-worker.js");
    this.ready = new Promise((resolve, reject) => {
      this.worker.onmessage = e => {
        if (!e.data.ready) return;
        this.worker.onmessage = m => this.receive(m.data);
        resolve();
      };
      this.worker.onerror = e => reject(new Error(e.message || "the library did not load"));
    });
    for (const [name, bytes] of this.files) this.post("put", { name, bytes: bytes.slice() });
  }

  receive(answer) {
    const entry = this.waiting.get(answer.id);
    if (!entry) return;
    this.waiting.delete(answer.id);
    clearTimeout(entry.timer);
    if (answer.failed) entry.reject(new Error(answer.failed));
    else entry.resolve(answer);
  }

  // Resolves to the worker's answer; rejects with the reason a conversion gives for failing.
  post(op, request = {}, transfer = [], limitMs = 0) {
    return this.ready.then(() => new Promise((resolve, reject) => {
      const id = this.next++;
      const entry = { resolve, reject };
      if (limitMs) entry.timer = setTimeout(() => this.restart(id, limitMs), limitMs);
      this.waiting.set(id, entry);
      this.worker.postMessage({ id, op, ...request }, transfer);
    }));
  }

  restart(id, limitMs) {
    this.worker.terminate();
    const stopped = new Error(`the script ran for more than ${limitMs / 1000} s and was stopped`);
    for (const [key, entry] of this.waiting) {
      clearTimeout(entry.timer);
      entry.reject(key === id ? stopped : new Error("the library was restarted"));
    }
    this.waiting.clear();
    this.start();
  }

  run(text) { return this.post("run", { text }, [], kRunLimitMs); }
  reference() { return this.post("reference"); }

  put(name, bytes) {
    this.files.set(name, bytes);
    return this.post("put", { name, bytes: bytes.slice() });
  }
  remove(name) {
    this.files.delete(name);
    return this.post("remove", { name });
  }
  buildFont(bytes, cellHeight, effects) { return this.post("buildFont", { bytes, cellHeight, effects }); }
  fontSheet(bytes) { return this.post("fontSheet", { bytes }); }
  picture(rgba, width, height, palette) {
    return this.post("picture", { rgba, width, height, palette }, [rgba.buffer]);
  }
}
