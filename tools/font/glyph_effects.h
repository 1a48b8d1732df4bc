#pragma once
#include "font/bitmap.h"
#include "font/source_font.h"

#include <optional>

namespace zk::font {

// The blank room around a glyph on its work canvas (WorkGlyph): no effect reaches further,
// so a shadow's offset and gap are at most this.
inline constexpr int kCanvasMargin = 8;

struct Shadow {
    int dx = 1;
    int dy = 1;
    int gap = 0;         // blank pixels kept between the letter and its shadow
    bool dither = false; // every other pixel only: a half-tone shadow in a one-colour font
};

struct Effects {
    bool bold = false;        // every stroke one pixel wider to the right
    bool boldRows = false;    // no stroke one row thin: crossbars deepened, curve ends too
    bool hollow = false;      // a one-pixel outline around the strokes instead of the strokes
    bool roundHollow = false; // ...touching them only side by side: rounder, more open
    // A solid copy of the letter's body with its counters filled, offset; fragments of it
    // too small to read as shadow are dropped.
    std::optional<Shadow> shadow;
};

// A glyph on a canvas with room around it, so that effects never lose ink.
struct WorkGlyph {
    Bitmap bitmap;
    int originX = 0;   // canvas column of the glyph origin
    int baselineY = 0; // first canvas row below the baseline
    int boxLeft = 0;   // the glyph's design box (its advance, grown by the effects),
    int boxRight = 0;  // columns relative to the origin, right exclusive
};

WorkGlyph toWorkGlyph(const SourceGlyph& glyph);
WorkGlyph applyEffects(WorkGlyph glyph, const Effects& effects);

} // namespace zk::font
