/*
 * Compile-time tables from which the cell writer derives its row loops, line offsets, cell span
 * and access counts, by glyph source and by cell shape.
 */
#pragma once
#include "engine/cell_writer.h"

namespace zk {

struct SourceLayout {
    unsigned rows;
    unsigned bytesPerRow; // 2: 16-pixel rows of the glyph's own
};

constexpr SourceLayout layoutOf(GlyphSource source) {
    switch (source) {
    case GlyphSource::Rom8x8:
        return {8, 1};
    case GlyphSource::Rom8x14:
        return {14, 1};
    case GlyphSource::Font8x16:
        return {16, 1};
    case GlyphSource::Font16x24:
        return {24, 2};
    }
    return {0, 1};
}

struct ShapeLayout {
    bool doubled;     // 8-pixel rows become 16-pixel rows
    unsigned repeats; // lines written per glyph row
    unsigned lineStep;
};

constexpr ShapeLayout layoutOf(CellShape shape) {
    switch (shape) {
    case CellShape::Plain:
        return {false, 1, 1};
    case CellShape::Tall:
        return {false, 2, 2};
    case CellShape::Wide:
        return {true, 1, 1};
    case CellShape::WideStriped:
        return {true, 1, 2};
    case CellShape::WideTall:
        return {true, 2, 2};
    case CellShape::WideStriped3:
        return {true, 1, 3};
    }
    return {false, 1, 1};
}

} // namespace zk
