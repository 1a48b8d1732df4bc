#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace zk::web {

// What the web host asks of the page it runs in (web/demo.js). The page asks one
// thing back, zk_page_key (web_page.cpp).

// An event from the page: a key (character and scan code) or one of the page's controls.
// The numbers are the page's own (demo.js's `Event`).
struct PageEvent {
    enum class Kind {
        None = 0,
        Key = 1,        // value: scan code << 8 | character
        Screenshot = 2, // the Screenshot button
        Pause = 3,      // value: 1 pause, 0 resume
        Speed = 4,      // value: times the period pace, 0 as fast as it goes
        Record = 5,     // value: 1 start, 0 stop
        Seek = 6,       // value: the virtual time to go to, in ms
        Move = 7,       // value: ms to go on (back when negative)
        Chapter = 8,    // value: the chapter to go to the first frame of
    } kind = Kind::None;
    double value = 0;
};
PageEvent nextEvent();

// Shows rows [top, bottom) of an RGBA picture (bytes R, G, B, A, row after row) on the
// canvas, framed in the border colour (0xRRGGBB); the other rows have not changed since the
// previous call, unless the size has. `atMs` is the machine's time when it was taken.
struct Picture {
    std::span<const std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    int top = 0;
    int bottom = 0;
    std::uint32_t border = 0;
    double atMs = 0;
};
void show(const Picture& picture);
// The text on the screen in text mode (empty in graphics mode), for the page's readers.
void showText(std::string_view utf8);
// Where the run is: virtual time in ms, whether it is held still, and what the program waits
// for (empty: nothing in words). The page tells the viewer.
// `chapter` is the chapter under way (0 before the first).
void moment(double clockMs, int chapter, bool paused, std::string_view status);
// Offers a screenshot or a recording (PNG bytes) to the person as a download; the page
// names it.
enum class Saved { Screenshot = 0, Recording = 1 };
void save(std::span<const std::uint8_t> png, Saved what);
// The chapters the run is made of, in order, before it starts.
void chapter(int number, std::string_view name);
// Where each chapter reached began (its first frame): number and ms, in pairs.
void chaptersReached(std::span<const double> pairs);
// The keys so far, as a key script: with the time, a link to the moment.
void journal(std::string_view script);
// A URL parameter the program cannot use (its index among the arguments and why); the run
// goes on without it.
void badParameter(int index, std::string_view why);
// The program has ended; the page keeps the screen as it is and may ask for a screenshot.
void programEnded();
// Tells the page the program has ended with `status`.
void ended(int status);
// Milliseconds of the page's clock.
double nowMs();
// Gives the browser its turn for about `ms` milliseconds (0: just a turn), or until the page
// has an event for the program, whichever comes first.
void yieldFor(double ms);

} // namespace zk::web
