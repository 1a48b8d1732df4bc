// One server and one browser for a test file, started before its tests, ended after them.
import { after, before } from "node:test";
import { launch, serve } from "./browser.mjs";

export function session() {
  const s = {};
  before(async () => {
    s.server = await serve();
    s.browser = await launch();
    s.base = s.server.base;
  });
  after(async () => {
    await s.browser?.close();
    s.server?.close();
  });
  return s;
}
