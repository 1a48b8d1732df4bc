// The pop-up text window: wrap, window, background save, frame, spread lines, key, restore.
#include <cstdint>
#include <vector>

#include "engine/helpers.h"
#include "textwin/textwin.h"
#include "textwin/window_layout.h"
#include "textwin/wrap.h"

namespace zk {

namespace {

constexpr std::int16_t kReplace = 0;

std::int16_t narrow(std::int64_t v) {
    return std::int16_t(v);
}

// Keys typed before the window came up are thrown away first, or one of them would close it
// unread.
void waitForFreshKey(Engine& e) {
    FlushKeys(e);
    e.m.basic.waitKey();
}

} // namespace

void TextBox(EffectContext& c, std::int16_t size, std::int16_t& width, std::string_view text,
             std::int16_t x, std::int16_t& y, std::int16_t boxClr, std::int16_t frameClr,
             std::int16_t textClr) {
    Engine& e = c.engine;
    Machine& m = e.m;
    const std::int64_t length = std::int64_t(text.size());
    // A text of 5 characters at width 40 sets the caller's width to 5. An empty text sets a
    // positive width to 0 before the return below.
    if (length < width) width = narrow(length);
    const WindowFont font = windowFont(size);
    if (length == 0) return;
    // A width below 1 would never move the wrap on.
    if (width < 1) width = 1;
    const int w = width;

    const WrappedText wrapped = wrapText(text, w);
    const WindowFrame frame = windowFrame(font, x, y, w, wrapped);
    const std::int16_t x2 = narrow(frame.x2), y2 = narrow(frame.y2);
    std::vector<std::int16_t> background;
    // y moves down with the lines, so the put at the end needs the starting row kept here.
    const std::int16_t top = y;
    // Has to run before LogicBox paints over the area. A window too big for one block is still
    // drawn, but nothing is put back after the key.
    if (frame.saved) {
        background.resize(std::size_t(frame.savedWords + 1));
        m.basic.get(x, y, x2, y2, background);
    }

    LogicBox(e, kReplace, x, y, x2, y2, boxClr);
    m.basic.line(x + 2, y + 2, x2 - 2, y2 - 2, frameClr, LineKind::Box);

    const int h = font.lineHeight;
    for (const std::string& line : wrapped.lines) {
        if (line.empty()) {
            // windowFrame takes h / 2 off the height for each blank line, so the two must change
            // together.
            y = narrow(y + h / 2);
            continue;
        }
        const std::int16_t a = narrow(lineAdvance(font, w, int(line.size())));
        // The renderers take the position by non-const reference, so each line gets its own copies
        // and x and y stay untouched.
        std::int16_t col = narrow(x + 8), row = narrow(y + 8);
        if (font.rom)
            font.rom(e, line, col, row, a, 0, textClr);
        else
            font.source(e, c.fonts.current.seg, c.fonts.current.off, line, col, row, a, 0, textClr);
        y = narrow(y + h);
    }

    waitForFreshKey(e);
    if (frame.saved) m.basic.put(x, top, background);
}

} // namespace zk
