/*
 * Turns a size number, a position and the wrapped text into the font, far corner and save size
 * that TextBox works with, by arithmetic alone and without drawing.
 */
#include "textwin/window_layout.h"

#include "engine/renderers.h"

namespace zk {

namespace {
// The largest block the platform's array holds: 65530 bytes of image.
constexpr std::int64_t kMaxSavedWords = 32765;
constexpr int kFrameMargin = 14;
} // namespace

WindowFont windowFont(std::int16_t size) {
    switch (size) {
    case 14:
        return {ZK8x14, nullptr, 12, 9};
    case 16:
        return {ZK8x8T, nullptr, 16, 9};
    case 17:
        return {nullptr, ZK8x16, 16, 9};
    case 28:
        return {ZK8x14T, nullptr, 26, 10};
    case 32:
        return {nullptr, ZK8x16T, 30, 10};
    default:
        return {ZK8x8, nullptr, 10, size <= 17 ? 9 : 10};
    }
}

WindowFrame windowFrame(const WindowFont& font, std::int16_t x, std::int16_t y, int width,
                        const WrappedText& text) {
    const std::int64_t h = font.lineHeight;
    const std::int64_t n = std::int64_t(text.lines.size());
    WindowFrame f;
    f.x2 = x + std::int64_t(width) * font.advance + kFrameMargin;
    f.y2 = y + (n + 1) * h - (h / 2) * text.blankLines;
    // The inclusive pixel width is rounded up to whole bytes. At size 16, width 40 and three lines
    // with one blank, the corner is x + 374, y + 56, which gives (4 + 4 * 47 * 57) / 2 = 5360
    // words.
    f.savedWords = (4 + 4 * ((f.x2 - x + 8) / 8) * (f.y2 - y + 1)) / 2;
    f.saved = f.savedWords <= kMaxSavedWords;
    return f;
}

int lineAdvance(const WindowFont& font, int width, int length) {
    // For width 40, 30 characters and pitch 9, 320 > 300 moves on to 10 and 320 > 330 stops. The
    // length must be at least 1, or the loop has no end; TextBox skips empty lines beforehand.
    int a = font.advance;
    while (8 * width > length * (a + 1)) ++a;
    return a;
}

} // namespace zk
