#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace zk::web {

// What the web host asks of the page it runs in (index.html's script). The page asks one
// thing back, zk_page_key (web_page.cpp).

// An event from the page: a key (character and scan code) or the Screenshot button.
struct PageEvent {
    enum class Kind { None, Key, Screenshot } kind = Kind::None;
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;
};
PageEvent nextEvent();

// Shows an RGBA picture on the canvas, framed in the border colour (0xRRGGBB); `clockMs` is
// the machine's time when it was taken (the page keeps it to tell its pace).
void show(std::span<const std::uint8_t> rgba, int width, int height, std::uint32_t border,
          double clockMs);
// The text on the screen in text mode (empty in graphics mode), for the page's readers.
void showText(std::string_view utf8);
// Offers PNG bytes to the person as a download named `name`.
void download(std::span<const std::uint8_t> png, const char* name);
// Tells the page the program has ended with `status`.
void ended(int status);
// Milliseconds of the page's clock.
double nowMs();
// Gives the browser its turn for about `ms` milliseconds (0: just a turn).
void yieldFor(double ms);

} // namespace zk::web
