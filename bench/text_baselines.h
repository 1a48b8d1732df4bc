// The same line of text drawn the plain fast way a modern program would, with no adapter
// model: what the renderers are measured against. Shared by the benchmark and by the test
// that checks it draws exactly the renderer's pixels.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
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

// Four bit planes of 80 bytes a line, with no adapter in between; a word's room past the last
// line, for the widest store there.
using BitPlanes = std::array<std::vector<std::uint8_t>, 4>;
inline constexpr std::size_t kPlaneBytes = std::size_t(kBytesPerLine) * kHeight;
inline BitPlanes makeBitPlanes() {
    BitPlanes p;
    for (auto& plane : p) plane.assign(kPlaneBytes + 4, 0);
    return p;
}

// The word a shifted row lands in: 16 bits for an 8-pixel row, 32 for a 16-pixel one.
template <Cell C>
using RowWord = std::conditional_t<kRowPixels<C> == 8, std::uint16_t, std::uint32_t>;

// A row word with its leftmost byte at the lowest address.
template <class Word>
[[gnu::always_inline]] inline Word byteSwapped(Word w) {
    static_assert(std::endian::native == std::endian::little);
    if constexpr (sizeof(Word) == 2)
        return __builtin_bswap16(w);
    else
        return __builtin_bswap32(w);
}

// Straight into the planes, a whole word per plane and glyph row: the row shifted into place
// is the mask, OR-ed into the planes the colour has and cleared from the others.
template <Cell C>
void drawPlanar(BitPlanes& planes, const HostFont& f, int x, int y, std::uint8_t colour) {
    using Word = RowWord<C>;
    constexpr int kSpare = 8 * int(sizeof(Word)) - kRowPixels<C>;
    std::array<std::uint8_t*, 4> plane{};
    std::array<bool, 4> set{};
    for (std::size_t k = 0; k < 4; ++k) {
        plane[k] = planes[k].data();
        set[k] = (colour >> k) & 1;
    }
    const std::uint8_t* font = f.bytes.data();
    const auto glyphBytes = std::size_t(f.glyphBytes);
    layLine<C>(f, x, [&](std::uint8_t c, int px) {
        const std::uint8_t* glyph = font + c * glyphBytes;
        const unsigned s = unsigned(px & 7);
        const std::size_t cell = std::size_t(y * kBytesPerLine + (px >> 3));
        for (int r = 0; r < C.rows; ++r) {
            // The leftmost pixel in the top bit, shifted into place, then in memory order.
            const Word m = byteSwapped(Word(Word(screenRow<C>(glyph, r) << kSpare) >> s));
            for (int k = 0; k < C.repeats; ++k) {
                const std::size_t o = cell + std::size_t((r * C.lineStep + k) * kBytesPerLine);
                for (std::size_t q = 0; q < 4; ++q) {
                    Word w;
                    std::memcpy(&w, plane[q] + o, sizeof w);
                    w = set[q] ? Word(w | m) : Word(w & ~m);
                    std::memcpy(plane[q] + o, &w, sizeof w);
                }
            }
        }
    });
}

} // namespace zk::bench
