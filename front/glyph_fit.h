#pragma once
// Which fonts a renderer or effect font can draw from, and the calls that the period machine
// draws as garbage told in words: a font of the wrong cell size. Shared by the friendly
// front and the console.
#include <optional>
#include <string>
#include <string_view>

#include "effects/effect_index.h"
#include "front/font_file.h"

namespace zk {

// The cells a renderer reads from its font source, by the renderer's name; nullopt for the
// ROM renderers, which take none.
std::optional<FontCells> rendererCells(std::string_view renderer);
// The cells an effect font reads from the font it is given; nullopt for those that draw
// from a ROM set.
std::optional<FontCells> effectCells(const NamedEffect& effect);

// "ZK16x24P: bold.fnt is an 8x16 font, and ZK16x24P draws 16x24 glyphs: draw it with
// ZK8x16P, ...", or empty when the font fits.
std::string rendererMisfit(std::string_view renderer, std::string_view font, FontCells has);
// "LightsFont: bigSerif.fnt is a 16x24 font, and LightsFont reads 8x16 glyphs: give it an
// 8x16 font", or empty when the font fits.
std::string effectMisfit(const NamedEffect& effect, std::string_view font, FontCells has);

// The step across a renderer's text reads well at: its cell's width on the screen (doubled
// by the wide shapes), an eighth more for proportional text, which takes the trims off it.
std::int16_t naturalXStep(std::string_view renderer);

// What an effect font draws from, in words: "the ROM 8x14 set", "an 8x16 font"...
std::string_view glyphsFrom(EffectGlyphs glyphs);
std::string_view cellsName(FontCells cells); // "8x16", "16x24"

} // namespace zk
