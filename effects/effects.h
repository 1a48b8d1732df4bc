#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/engine.h"
#include "engine/font_source.h"

namespace zk {

// Scratch of the effect fonts, program-wide: the bit-row array and the glyph matrix
// G(r, k), r 0-15, k -1..8, kept at glyph[r][k + 1]. Row 0 and columns -1 and 8 are never
// written, so they read as clear neighbours.
struct EffectScratch {
    std::array<std::int16_t, 8> bitRow{};
    std::array<std::array<std::int16_t, 10>, 16> glyph{};
};

// What every effect font reads: the engine (and through it the machine), the program-wide
// font sources and the scratch arrays.
struct EffectContext {
    Engine& engine;
    FontState& fonts;
    EffectScratch& scratch;
    // Segment of the "BIGtile.FNT" buffer, whose code 254 is the big tile; set once the font
    // buffers exist.
    std::uint16_t tileFont = 0;
};

// Every member: (message, x, y, xstep, ystep, colours..., [scales]); x and y come back
// holding the pen after the last character.

// Tile fonts.
void KeyCapFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void BigTileFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                 std::int16_t xstep, std::int16_t ystep, std::int16_t tileClr,
                 std::int16_t textClr);

// Styled-row fonts.
void TwoToneFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                 std::int16_t xstep, std::int16_t ystep, std::int16_t lowerClr,
                 std::int16_t upperClr);
void PlateFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
               std::int16_t xstep, std::int16_t ystep, std::int16_t textClr, std::int16_t plateClr,
               std::int16_t edgeClr);
void VerticalFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                  std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void VerticalWideFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                      std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void RunningColourFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                       std::int16_t xstep, std::int16_t ystep, std::int16_t firstClr,
                       std::int16_t& steppingClr);
void DoubleRowFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                   std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void SlantBoldFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                   std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ItalicFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                std::int16_t xstep, std::int16_t ystep, std::int16_t firstClr,
                std::int16_t secondClr);
void ShadedLargeFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                     std::int16_t xstep, std::int16_t ystep, std::int16_t baseClr,
                     std::int16_t& steppingClr);

// Pixel-shape fonts.
void BubbleFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                std::int16_t xstep, std::int16_t ystep, std::int16_t ringClr, std::int16_t fillClr);
void LightsFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                std::int16_t xstep, std::int16_t ystep, std::int16_t clr1, std::int16_t clr2,
                std::int16_t clr3);
void TitleBoxFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                  std::int16_t xstep, std::int16_t ystep, std::int16_t faceClr,
                  std::int16_t edgeClr);
void SmoothFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
void ErectorFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                 std::int16_t xstep, std::int16_t ystep, std::int16_t nodeClr,
                 std::int16_t diagonalClr, std::int16_t xscale, std::int16_t yscale);
void BlockFont(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
               std::int16_t xstep, std::int16_t ystep, std::int16_t clr, std::int16_t xscale,
               std::int16_t yscale);
void BlockFont14(EffectContext& c, std::string_view message, std::int16_t& x, std::int16_t& y,
                 std::int16_t xstep, std::int16_t ystep, std::int16_t clr, std::int16_t xscale,
                 std::int16_t yscale);

} // namespace zk
