#include "host/web/web_page.h"

#include <emscripten.h>

#include "host/common/keymap.h"

// The page's side lives in index.html as `zelkor`; these are the calls across. Pointers are
// offsets into the module's memory, which the page reads while the call lasts.

// clang-format off
EM_JS(int, zk_page_next_event, (), { return zelkor.takeEvent(); });
EM_JS(void, zk_page_show, (const std::uint8_t* rgba, int width, int height, std::uint32_t border,
                          double clockMs), {
    zelkor.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, border >>> 0,
                clockMs);
});
EM_JS(void, zk_page_show_text, (const char* text, int size), {
    zelkor.showText(UTF8ToString(text, size));
});
EM_JS(void, zk_page_download, (const std::uint8_t* data, int size, const char* name), {
    zelkor.download(HEAPU8.slice(data, data + size), UTF8ToString(name));
});
EM_JS(void, zk_page_ended, (int status), { zelkor.ended(status); });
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

namespace {
constexpr int kScreenshotEvent = -2; // the page's code for the Screenshot button
}

PageEvent nextEvent() {
    const int code = zk_page_next_event();
    if (code == kScreenshotEvent) return {PageEvent::Kind::Screenshot};
    if (code < 0) return {};
    return {PageEvent::Kind::Key, std::uint8_t(code & 0xFF), std::uint8_t(code >> 8)};
}

void show(std::span<const std::uint8_t> rgba, int width, int height, std::uint32_t border,
          double clockMs) {
    zk_page_show(rgba.data(), width, height, border, clockMs);
}

void showText(std::string_view utf8) {
    zk_page_show_text(utf8.data(), int(utf8.size()));
}

void download(std::span<const std::uint8_t> png, const char* name) {
    zk_page_download(png.data(), int(png.size()), name);
}

void ended(int status) {
    zk_page_ended(status);
}

double nowMs() {
    return emscripten_get_now();
}

void yieldFor(double ms) {
    emscripten_sleep(unsigned(ms));
}

} // namespace zk::web
