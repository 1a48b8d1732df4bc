// The same line of text drawn the simplest fast ways a modern program would, with no adapter
// model: what the renderers are measured against. Shared by the benchmark and by the test
// that checks each way draws exactly the renderer's pixels.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/cell_layout.h"
#include "engine/doubling.h"
#include "engine/renderer_table.h"
#include "engine/renderers.h"
#include "engine/trim_tables.h"
#include "platform/machine.h"

namespace zk::bench {

inline constexpr std::string_view kLine =
    "The quick brown fox jumps over the lazy dog, 0123456789 ZEL!";
static_assert(kLine.size() == 60);
inline constexpr std::int16_t kXStep = 10; // the longest line, 16-pixel cells included, fits
inline constexpr std::uint8_t kColour = 14;
inline constexpr int kWidth = 640, kHeight = 480, kBytesPerLine = kWidth / 8;

// The cell a renderer draws, from its table entry, fixed when a baseline is compiled.
struct Cell {
    int glyphWidth; // 8 or 16
    int rows;
    int xScale;
    int repeats;
    int lineStep;
    TrimTable trims;
};

constexpr Cell cellOf(const RendererSpec& form) {
    const SourceLayout source = layoutOf(form.source);
    const ShapeLayout shape = layoutOf(form.shape);
    return {8 * int(source.bytesPerRow), int(source.rows),    shape.doubled ? 2 : 1,
            int(shape.repeats),          int(shape.lineStep), form.trims};
}

// Glyph images in host memory, as a modern program would hold them.
struct HostFont {
    std::vector<std::uint8_t> bytes;
    int glyphBytes = 0;
    std::vector<std::int16_t> trims; // 16x24 only
};

// A machine in mode 12 with the ROM sets copied out and a 16x24 font of its own.
class Scene {
  public:
    Scene() : e(m) {
        m.basic.screen(12);
        std::int16_t seg14, off14, segcur, offcur;
        GetRomFonts(e, seg14, off14, segcur, offcur);
        rom16Seg = segcur;
        rom16Off = offcur;
        rom8x8 = copyOut(0xF000, 0xFA6E, 8, 128, 256);
        rom8x14 = copyOut(std::uint16_t(seg14), std::uint16_t(off14), 14, 256, 256);
        rom8x16 = copyOut(std::uint16_t(segcur), std::uint16_t(offcur), 16, 256, 256);
        buildBigFont();
    }

    const HostFont& fontFor(const Cell& l) const {
        if (l.glyphWidth == 16) return big;
        if (l.rows == 8) return rom8x8;
        return l.rows == 14 ? rom8x14 : rom8x16;
    }

    void drawRenderer(const RendererSpec& form, int x, int y) {
        std::int16_t col = std::int16_t(x), row = std::int16_t(y);
        const bool wide = form.source == GlyphSource::Font16x24;
        writeText(e, form,
                  {wide ? std::int16_t(bigSeg) : rom16Seg, wide ? std::int16_t(0) : rom16Off, kLine,
                   col, row, kXStep, 0, kColour});
    }

    Machine m;
    Engine e;
    std::int16_t rom16Seg = 0, rom16Off = 0;
    std::uint16_t bigSeg = 0;
    HostFont rom8x8, rom8x14, rom8x16, big;

  private:
    HostFont copyOut(std::uint16_t seg, std::uint16_t off, int glyphBytes, int held, int codes) {
        HostFont f{std::vector<std::uint8_t>(std::size_t(glyphBytes * codes), 0), glyphBytes, {}};
        for (int i = 0; i < glyphBytes * held; ++i)
            f.bytes[std::size_t(i)] = m.memory.read8(seg, std::uint16_t(off + i));
        return f;
    }

    // Made from the ROM 8x16 set: rows stretched to 24, halves swapped in the right one.
    void buildBigFont() {
        bigSeg = m.basic.dimFar(12800);
        big = {std::vector<std::uint8_t>(12288, 0), 48, std::vector<std::int16_t>(256, 0)};
        for (int c = 0; c < 256; ++c) {
            for (int r = 0; r < 24; ++r) {
                const std::uint8_t g = rom8x16.bytes[std::size_t(16 * c + r * 2 / 3)];
                const std::size_t at = std::size_t(48 * c + 2 * r);
                big.bytes[at] = std::uint8_t(g << 4 | g >> 4); // right half
                big.bytes[at + 1] = g;                         // left half
            }
            big.trims[std::size_t(c)] = std::int16_t(2 * kNarrowTrims[std::size_t(c)]);
            m.memory.write16(bigSeg, std::uint16_t(12288 + 2 * c),
                             std::uint16_t(big.trims[std::size_t(c)]));
        }
        for (std::size_t i = 0; i < big.bytes.size(); ++i)
            m.memory.write8(bigSeg, std::uint16_t(i), big.bytes[i]);
    }
};

template <Cell C>
int trimOf(const HostFont& f, std::uint8_t c) {
    if constexpr (C.trims == TrimTable::Narrow) return kNarrowTrims[c];
    if constexpr (C.trims == TrimTable::Wide) return kWideTrims[c];
    if constexpr (C.trims == TrimTable::FontWords) return f.trims[c];
    return 0;
}

// Lays the line out as the renderer does and hands each glyph's pen position to `draw`.
template <Cell C, class Draw>
[[gnu::always_inline]] inline void layLine(const HostFont& f, int x, Draw&& draw) {
    for (std::size_t i = 0; i < kLine.size(); ++i) {
        const auto c = std::uint8_t(kLine[i]);
        draw(c, x);
        int advance = kXStep;
        if constexpr (C.trims != TrimTable::None) {
            const bool last = i + 1 == kLine.size();
            advance -= trimOf<C>(f, c) + (last ? 0 : trimOf<C>(f, std::uint8_t(kLine[i + 1])));
        }
        x += advance;
    }
}

// One glyph row as it lands on the screen: doubled across when the cell is wide.
template <Cell C>
[[gnu::always_inline]] inline unsigned screenRow(const std::uint8_t* glyph, int r) {
    if constexpr (C.glyphWidth == 16) return unsigned(glyph[2 * r] | (glyph[2 * r + 1] << 8));
    if constexpr (C.xScale == 2) return doubleRow(glyph[r]);
    return glyph[r];
}
template <Cell C>
inline constexpr int kRowPixels = C.glyphWidth* C.xScale;

// Hands `row` each screen line of the line's cells in a byte-per-pixel screen, with the
// glyph row that lands on it.
template <Cell C, class Row>
[[gnu::always_inline]] inline void eachCellLine(std::uint8_t* screen, const HostFont& f, int x,
                                                int y, Row&& row) {
    const std::uint8_t* font = f.bytes.data();
    const auto glyphBytes = std::size_t(f.glyphBytes);
    layLine<C>(f, x, [&](std::uint8_t c, int px) {
        const std::uint8_t* glyph = font + c * glyphBytes;
        std::uint8_t* cell = screen + y * kWidth + px;
        for (int r = 0; r < C.rows; ++r) {
            const unsigned bits = screenRow<C>(glyph, r);
            for (int k = 0; k < C.repeats; ++k) row(cell + (r * C.lineStep + k) * kWidth, bits);
        }
    });
}

// (a) Every pixel tested, every set pixel stored into a byte-per-pixel screen.
template <Cell C>
void drawPerPixel(std::uint8_t* screen, const HostFont& f, int x, int y, std::uint8_t colour) {
    eachCellLine<C>(screen, f, x, y, [&](std::uint8_t* p, unsigned bits) {
        for (int b = 0; b < kRowPixels<C>; ++b)
            if ((bits >> (kRowPixels<C> - 1 - b)) & 1) p[b] = colour;
    });
}

// Eight pixels per glyph byte: 0xFF in each byte whose pixel is set, leftmost pixel first.
inline const std::array<std::uint64_t, 256>& byteMasks() {
    static const std::array<std::uint64_t, 256> table = [] {
        std::array<std::uint64_t, 256> t{};
        for (unsigned g = 0; g < 256; ++g)
            for (unsigned b = 0; b < 8; ++b)
                if (g & (0x80u >> b)) t[g] |= std::uint64_t(0xFF) << (8 * b);
        return t;
    }();
    return table;
}

// (b) Eight pixels a step: a table of 64-bit masks into a byte-per-pixel screen.
template <Cell C>
void drawMaskTable(std::uint8_t* screen, const HostFont& f, int x, int y, std::uint8_t colour) {
    const std::uint64_t* masks = byteMasks().data();
    const std::uint64_t fill = 0x0101010101010101ull * colour;
    auto put8 = [&](std::uint8_t* p, unsigned byte) {
        const std::uint64_t m = masks[byte];
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        v = (v & ~m) | (fill & m);
        std::memcpy(p, &v, 8);
    };
    eachCellLine<C>(screen, f, x, y, [&](std::uint8_t* p, unsigned bits) {
        if constexpr (kRowPixels<C> == 16) {
            put8(p, bits >> 8);
            put8(p + 8, bits & 0xFF);
        } else {
            put8(p, bits);
        }
    });
}

// Four bit planes of 80 bytes a line, with no adapter in between.
using BitPlanes = std::array<std::vector<std::uint8_t>, 4>;
inline BitPlanes makeBitPlanes() {
    BitPlanes p;
    for (auto& plane : p) plane.assign(std::size_t(kBytesPerLine * kHeight), 0);
    return p;
}

// (c) Straight into the planes: a glyph row shifted into place, one byte per plane per byte
// column, set where the colour has the plane and cleared where it has not.
template <Cell C>
void drawPlanar(BitPlanes& planes, const HostFont& f, int x, int y, std::uint8_t colour) {
    std::uint8_t* const p0 = planes[0].data();
    std::uint8_t* const p1 = planes[1].data();
    std::uint8_t* const p2 = planes[2].data();
    std::uint8_t* const p3 = planes[3].data();
    const auto f0 = std::uint8_t(colour & 1 ? 0xFF : 0), f1 = std::uint8_t(colour & 2 ? 0xFF : 0);
    const auto f2 = std::uint8_t(colour & 4 ? 0xFF : 0), f3 = std::uint8_t(colour & 8 ? 0xFF : 0);
    const std::uint8_t* font = f.bytes.data();
    const auto glyphBytes = std::size_t(f.glyphBytes);
    constexpr int bytes = kRowPixels<C> / 8 + 1;
    layLine<C>(f, x, [&](std::uint8_t c, int px) {
        const std::uint8_t* glyph = font + c * glyphBytes;
        const unsigned s = unsigned(px & 7);
        const int cell = y * kBytesPerLine + (px >> 3);
        for (int r = 0; r < C.rows; ++r) {
            const std::uint32_t v = (std::uint32_t(screenRow<C>(glyph, r)) << 8) >> s;
            for (int k = 0; k < C.repeats; ++k) {
                const auto o = std::size_t(cell + (r * C.lineStep + k) * kBytesPerLine);
                for (int b = 0; b < bytes; ++b) {
                    const auto m = std::uint8_t(v >> (8 * (bytes - 1 - b)));
                    const auto keep = std::uint8_t(~m);
                    p0[o + b] = std::uint8_t((p0[o + b] & keep) | (f0 & m));
                    p1[o + b] = std::uint8_t((p1[o + b] & keep) | (f1 & m));
                    p2[o + b] = std::uint8_t((p2[o + b] & keep) | (f2 & m));
                    p3[o + b] = std::uint8_t((p3[o + b] & keep) | (f3 & m));
                }
            }
        }
    });
}

} // namespace zk::bench
