#pragma once
// What a text window's size number and wrapped text make of it: font, pitch and frame.
#include <cstdint>
#include <string_view>

#include "engine/engine.h"
#include "textwin/wrap.h"

namespace zk {

using RomRenderer = void (*)(Engine&, std::string_view, std::int16_t&, std::int16_t&, std::int16_t,
                             std::int16_t, std::int16_t);
using SourceRenderer = void (*)(Engine&, std::int16_t, std::int16_t, std::string_view,
                                std::int16_t&, std::int16_t&, std::int16_t, std::int16_t,
                                std::int16_t);

// One of the window's font sizes: a ROM renderer or one reading the current font source.
struct WindowFont {
    RomRenderer rom = nullptr;
    SourceRenderer source = nullptr;
    int lineHeight = 0;
    int advance = 0; // the narrowest character pitch
};

WindowFont windowFont(std::int16_t size);

// The window's far corner and the size of its saved background, in 16-bit words.
struct WindowFrame {
    std::int64_t x2 = 0, y2 = 0;
    std::int64_t savedWords = 0;
    bool saved = false; // the background fits in one block
};

WindowFrame windowFrame(const WindowFont& font, std::int16_t x, std::int16_t y, int width,
                        const WrappedText& text);

// The pitch a line is drawn with: the smallest from the font's own on that makes the line
// reach 8 pixels per character of the width. Full lines keep the font's pitch.
int lineAdvance(const WindowFont& font, int width, int length);

} // namespace zk
