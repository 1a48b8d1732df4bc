#pragma once
#include <cstdint>
#include <string_view>

#include "engine/engine.h"

namespace zk {

// Where a renderer's glyphs come from.
enum class GlyphSource : std::uint8_t {
    Rom8x8,    // fixed, in the system ROM
    Rom8x14,   // the ROM 8x14 pointer GetRomFonts fills
    Font8x16,  // fontseg:fontoff
    Font16x24, // fontseg:0, trim words after the glyphs
};

// How one glyph row is laid out on the display.
enum class CellShape : std::uint8_t {
    Plain,        // each row once
    Tall,         // each row on two lines
    Wide,         // pixels doubled across
    WideStriped,  // doubled across, every second line
    WideTall,     // doubled both ways
    WideStriped3, // doubled across, every third line
};

enum class Spacing : std::uint8_t { Fixed, Proportional };

enum class TrimTable : std::uint8_t { None, Narrow, Wide, FontWords };

// One renderer of the family.
struct RendererSpec {
    GlyphSource source;
    CellShape shape;
    Spacing spacing;
    TrimTable trims;
};

// The text arguments every renderer takes; col and row are written back.
struct TextCall {
    std::int16_t fontseg = 0;
    std::int16_t fontoff = 0;
    std::string_view message;
    std::int16_t& col;
    std::int16_t& row;
    std::int16_t xstep = 0;
    std::int16_t ystep = 0;
    std::int16_t clr = 0;
};

// The one cell writer behind all renderers.
void writeText(Engine& e, const RendererSpec& form, const TextCall& call);

} // namespace zk
