#pragma once
// The pop-up text window, the tile board and the scene that shows off the 16x24 fonts.
#include <cstdint>
#include <functional>
#include <string_view>

#include "effects/effects.h"

namespace zk {

// Shows `text` word-wrapped in a framed window at (x, y), waits for a fresh key and puts
// back what the window covered (when that fits in one saved block). `size` picks the font:
// 14, 16, 17, 28, 32 or anything else. y comes back advanced past every line drawn; width
// comes back as the number of characters per line the window used.
void TextBox(EffectContext& c, std::int16_t size, std::int16_t& width, std::string_view text,
             std::int16_t x, std::int16_t& y, std::int16_t boxClr, std::int16_t frameClr,
             std::int16_t textClr);

// 21 x 21 grey tiles with a white top and right edge, covering x 90-550, y 10-470.
void TileBoard(Engine& e);
// Sixteen colour swatches along the bottom of the screen, colours 1 to 16.
void ColourStrip(Engine& e);

// The font buffers the showcase draws from, by the file each was loaded from.
struct ShowcaseFonts {
    std::uint16_t thin2 = 0, bold = 0, caps = 0, delux = 0; // 8x16
    std::uint16_t bigDrop = 0, bigSerif = 0, bigTile = 0;   // 16x24
};

// The 16x24 showcase: character table on tiles, a text window, sprite animation, tile
// text, random tiles, logo, serif line, a ring of characters and raised lettering.
// `pause` is the program's wait at the end of a static page. Leaves the current font
// source on the ROM 8x16 set and the current 16x24 font on "BIGDrop.fnt". Reads the tile
// font of `c` for its tile text, so that must name the "BIGtile.FNT" buffer.
void LargeFontShowcase(EffectContext& c, const ShowcaseFonts& fonts,
                       const std::function<void()>& pause);

} // namespace zk
