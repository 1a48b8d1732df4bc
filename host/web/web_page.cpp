#include "host/web/web_page.h"

#include <emscripten.h>

#include "host/common/keymap.h"

// The page's side lives in web/demo.js as `zelkor`; these are the calls across. Pointers are
// offsets into the module's memory, which the page reads while the call lasts.

// clang-format off
EM_JS(int, zk_page_next_event, (double* value), {
    const e = zelkor.takeEvent();
    if (!e) return 0;
    HEAPF64[value >> 3] = e.value || 0;
    return e.kind;
});
EM_JS(void, zk_page_show, (const std::uint8_t* rgba, int width, int height, int top, int bottom,
                          std::uint32_t border, double atMs), {
    const rows = new Uint8ClampedArray(HEAPU8.buffer, rgba + top * width * 4,
                                       (bottom - top) * width * 4);
    zelkor.show(rows, width, height, top, bottom, border >>> 0, atMs);
});
EM_JS(void, zk_page_show_text, (const char* text, int size), {
    zelkor.showText(UTF8ToString(text, size));
});
EM_JS(void, zk_page_moment, (double clockMs, int chapter, int paused, const char* status,
                            int size), {
    zelkor.moment(clockMs, chapter, paused !== 0, UTF8ToString(status, size));
});
EM_JS(void, zk_page_save, (const std::uint8_t* data, int size, int what), {
    zelkor.saveFromProgram(HEAPU8.slice(data, data + size), what);
});
EM_JS(void, zk_page_chapter, (int number, const char* name, int size), {
    zelkor.addChapter(number, UTF8ToString(name, size));
});
EM_JS(void, zk_page_chapters_reached, (const double* pairs, int count), {
    zelkor.chaptersReached(Array.from(HEAPF64.subarray(pairs >> 3, (pairs >> 3) + count)));
});
EM_JS(void, zk_page_journal, (const char* script, int size), {
    zelkor.journal = UTF8ToString(script, size);
});
EM_JS(void, zk_page_bad_parameter, (int index, const char* why, int size), {
    zelkor.badParameter(index, UTF8ToString(why, size));
});
EM_JS(void, zk_page_program_ended, (), { zelkor.programEnded(); });
EM_JS(void, zk_page_ended, (int status), { zelkor.ended(status); });
#ifdef ZK_WEB_JSPI
// The page wraps this import so that the promise it returns suspends the program (demo.js).
EM_JS(void, zk_page_nap, (double ms), { return zelkor.nap(ms); });
#else
EM_ASYNC_JS(void, zk_page_nap, (double ms), { await zelkor.nap(ms); });
#endif
// clang-format on

// The page's one call into the program, from its key handler: what a key press stores, by the
// keyboard table the window uses too. `code` is the KeyboardEvent's code, `character` what
// its key typed (0 for none). Gives scan code << 8 | character, or -1 when nothing.
extern "C" EMSCRIPTEN_KEEPALIVE int zk_page_key(const char* code, int character, int ctrl) {
    const zk::PcKey* key = zk::pcKeyByCode(code);
    if (!key) return -1;
    const auto press = zk::pcKeyPress(*key, std::uint32_t(character), ctrl != 0);
    return press ? press->scan << 8 | press->ascii : -1;
}

namespace zk::web {

PageEvent nextEvent() {
    double value = 0;
    const int kind = zk_page_next_event(&value);
    if (kind < int(PageEvent::Kind::Key) || kind > int(PageEvent::Kind::Chapter)) return {};
    return {PageEvent::Kind(kind), value};
}

void show(const Picture& p) {
    zk_page_show(p.rgba.data(), p.width, p.height, p.top, p.bottom, p.border, p.atMs);
}

void showText(std::string_view utf8) {
    zk_page_show_text(utf8.data(), int(utf8.size()));
}

void moment(double clockMs, int chapter, bool paused, std::string_view status) {
    zk_page_moment(clockMs, chapter, paused ? 1 : 0, status.data(), int(status.size()));
}

void save(std::span<const std::uint8_t> png, Saved what) {
    zk_page_save(png.data(), int(png.size()), int(what));
}

void chapter(int number, std::string_view name) {
    zk_page_chapter(number, name.data(), int(name.size()));
}

void chaptersReached(std::span<const double> pairs) {
    zk_page_chapters_reached(pairs.data(), int(pairs.size()));
}

void journal(std::string_view script) {
    zk_page_journal(script.data(), int(script.size()));
}

void badParameter(int index, std::string_view why) {
    zk_page_bad_parameter(index, why.data(), int(why.size()));
}

void programEnded() {
    zk_page_program_ended();
}

void ended(int status) {
    zk_page_ended(status);
}

double nowMs() {
    return emscripten_get_now();
}

void yieldFor(double ms) {
    zk_page_nap(ms);
}

} // namespace zk::web
