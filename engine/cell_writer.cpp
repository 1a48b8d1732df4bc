#include "engine/cell_writer.h"

#include <array>
#include <span>

#include "engine/cell_layout.h"
#include "engine/doubling.h"
#include "engine/row_writer.h"
#include "engine/trim_tables.h"

namespace zk {

namespace {

// The ROM 8x8 set sits at F000:FA6E; the engine reaches it as FFA6:000E.
constexpr std::uint16_t kRom8x8Offset = 0x000E;
constexpr std::uint16_t kRom8x8Codes = 128;
constexpr std::uint16_t kFontTrimsOffset = 12288;

struct GlyphAddress {
    std::uint16_t seg;
    std::uint16_t off;
};

GlyphAddress glyphAddress(const EngineVars& v, GlyphSource source, std::uint8_t c) {
    switch (source) {
    case GlyphSource::Rom8x8:
        return {v.rom8x8Seg, std::uint16_t(kRom8x8Offset + 8 * c)};
    case GlyphSource::Rom8x14:
        return {v.rom14Seg, std::uint16_t(v.rom14Off + 14 * c)};
    case GlyphSource::Font8x16:
        return {v.fontSeg, std::uint16_t(v.fontOff + 16 * c)};
    case GlyphSource::Font16x24:
        return {v.fontSeg, std::uint16_t(48 * c)};
    }
    return {0, 0};
}

// The ROM 8x8 set holds codes 0-127 only; past it lie other ROM bytes and, after the 1 MiB
// wrap, the interrupt vectors. Higher codes are drawn as blank cells instead.
bool isBlank(GlyphSource source, std::uint8_t c) {
    return source == GlyphSource::Rom8x8 && c >= kRom8x8Codes;
}

void fetchGlyph(Engine& e, GlyphSource source, std::uint8_t c, std::span<std::uint8_t> glyph) {
    if (isBlank(source, c)) {
        std::fill(glyph.begin(), glyph.end(), std::uint8_t(0));
        return;
    }
    const GlyphAddress a = glyphAddress(e.v, source, c);
    e.m.memory.copyOut(a.seg, a.off, glyph);
}

// Trims are 16-bit; the fixed tables hold small unsigned bytes, a font's own words may be
// anything.
std::uint16_t trimOf(Engine& e, TrimTable table, std::uint8_t c) {
    switch (table) {
    case TrimTable::None:
        return 0;
    case TrimTable::Narrow:
        return kNarrowTrims[c];
    case TrimTable::Wide:
        return kWideTrims[c];
    case TrimTable::FontWords:
        return e.m.memory.read16(e.v.fontSeg, std::uint16_t(kFontTrimsOffset + 2 * c));
    }
    return 0;
}

// The row loop of one cell, built once per shape so that nothing in it branches on the
// shape or on the glyph's bits. With `Wraps` off the cell is known to end before the 64 KiB
// wrap, so its bytes lie at fixed distances from the first.
template <CellShape Shape, bool WordRows, unsigned Rows, bool Plain, bool Wraps>
[[gnu::always_inline]] inline void drawRows(Vga::SetResetWriter& w, const std::uint8_t* glyph,
                                            std::uint16_t o, unsigned s) {
    constexpr ShapeLayout shape = layoutOf(Shape);
    static_assert(!WordRows || !shape.doubled, "16-pixel glyph rows are not doubled");
    std::uint32_t* const planes = w.planes();
    std::uint32_t* const base = planes + o;
    auto at = [&](unsigned distance) {
        if constexpr (Wraps) return planes + std::uint16_t(o + distance);
        return base + distance;
    };
#pragma GCC unroll 24
    for (unsigned r = 0; r < Rows; ++r) {
        for (unsigned k = 0; k < shape.repeats; ++k) {
            const unsigned line = r * kBytesPerLine * shape.lineStep + k * kBytesPerLine;
            if constexpr (WordRows) {
                // Stored right half first: as a little-endian word the left half is on top.
                writeRow16<Plain>(w, at(line), at(line + 1), at(line + 2), s,
                                  std::uint16_t(glyph[2 * r] | (glyph[2 * r + 1] << 8)));
            } else if constexpr (shape.doubled) {
                writeRow16<Plain>(w, at(line), at(line + 1), at(line + 2), s, doubleRow(glyph[r]));
            } else {
                writeRow8<Plain>(w, at(line), at(line + 1), s, glyph[r]);
            }
        }
    }
}

// One cell; returns the display accesses made, which the caller charges.
template <CellShape Shape, bool WordRows, unsigned Rows, bool Plain>
[[gnu::always_inline]] inline unsigned drawCell(Vga::SetResetWriter& w, const std::uint8_t* glyph,
                                                std::uint16_t o, unsigned s) {
    constexpr ShapeLayout shape = layoutOf(Shape);
    constexpr unsigned bytesPerRow = WordRows || shape.doubled ? 3 : 2;
    constexpr unsigned span = (Rows - 1) * kBytesPerLine * shape.lineStep +
                              (shape.repeats - 1) * kBytesPerLine + bytesPerRow;
    if (o + span <= Vga::kPlaneSize)
        drawRows<Shape, WordRows, Rows, Plain, false>(w, glyph, o, s);
    else
        drawRows<Shape, WordRows, Rows, Plain, true>(w, glyph, o, s);
    constexpr unsigned rowsPerGlyphRow = (WordRows || shape.doubled ? 2 : 1) * shape.repeats;
    return Rows * rowsPerGlyphRow * kAccessesPerRow8;
}

// The character loop, built once per source and shape. The adapter state stays in the
// writer for the whole line; nothing outside this function sees the writer.
template <GlyphSource Source, CellShape Shape>
void drawText(Engine& e, const RendererSpec& form, std::string_view text) {
    constexpr SourceLayout src = layoutOf(Source);
    constexpr bool wordRows = Source == GlyphSource::Font16x24;
    EngineVars& v = e.v;
    Clock& clock = e.m.clock;
    const bool proportional = form.spacing == Spacing::Proportional;
    const std::uint64_t charCost = clock.cost().rendererChar;
    const std::uint64_t accessCost = clock.cost().displayAccess;
    std::array<std::uint8_t, src.rows * src.bytesPerRow> glyph{};
    Vga::SetResetWriter w(e.m.vga);
    const bool plain = w.plain();
    // The pen in locals: reloading it from the variables each character stalls on their stores.
    std::int16_t penX = v.penX, penY = v.penY;
    const int xstep = v.xstep, ystep = v.ystep;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = std::uint8_t(text[i]);
        v.code = c;
        fetchGlyph(e, Source, c, glyph);
        // Arithmetic shift: a pen left of 0 starts in the byte column before.
        const auto o = std::uint16_t(kBytesPerLine * penY + (penX >> 3));
        const auto shift = std::uint16_t(penX & 7);
        v.shift = shift;
        const unsigned accesses =
            plain ? drawCell<Shape, wordRows, src.rows, true>(w, glyph.data(), o, shift)
                  : drawCell<Shape, wordRows, src.rows, false>(w, glyph.data(), o, shift);
        // Before the clock gives the host a turn or a trim read goes through the adapter.
        w.commit();
        clock.charge(std::uint64_t(accesses) * accessCost);
        clock.advance(charCost);

        int advance = xstep;
        if (proportional) {
            const bool last = i + 1 == text.size();
            v.trimSum =
                std::uint16_t(trimOf(e, form.trims, c) +
                              (last ? 0 : trimOf(e, form.trims, std::uint8_t(text[i + 1]))));
            advance -= v.trimSum;
        }
        penX = std::int16_t(penX + advance);
        penY = std::int16_t(penY + ystep);
        v.penX = penX;
        v.penY = penY;
    }
}

using TextDrawer = void (*)(Engine&, const RendererSpec&, std::string_view);

template <GlyphSource Source>
TextDrawer drawerFor(CellShape shape) {
    switch (shape) {
    case CellShape::Plain:
        return drawText<Source, CellShape::Plain>;
    case CellShape::Tall:
        return drawText<Source, CellShape::Tall>;
    case CellShape::Wide:
        return drawText<Source, CellShape::Wide>;
    case CellShape::WideStriped:
        return drawText<Source, CellShape::WideStriped>;
    case CellShape::WideTall:
        return drawText<Source, CellShape::WideTall>;
    case CellShape::WideStriped3:
        return drawText<Source, CellShape::WideStriped3>;
    }
    return drawText<Source, CellShape::Plain>;
}

TextDrawer drawerFor(GlyphSource source, CellShape shape) {
    switch (source) {
    case GlyphSource::Rom8x8:
        return drawerFor<GlyphSource::Rom8x8>(shape);
    case GlyphSource::Rom8x14:
        return drawerFor<GlyphSource::Rom8x14>(shape);
    case GlyphSource::Font8x16:
        return drawerFor<GlyphSource::Font8x16>(shape);
    case GlyphSource::Font16x24:
        // A 16x24 glyph has 16-pixel rows of its own and is only ever drawn plain.
        return drawText<GlyphSource::Font16x24, CellShape::Plain>;
    }
    return drawText<GlyphSource::Font8x16, CellShape::Plain>;
}

} // namespace

void writeText(Engine& e, const RendererSpec& form, const TextCall& call) {
    Vga& vga = e.m.vga;
    EngineVars& v = e.v;
    e.m.clock.advance(e.m.clock.cost().call);

    vga.out8(Vga::SeqIndexPort, Vga::MapMask);
    vga.out8(Vga::SeqDataPort, 0x0F);
    vga.out8(Vga::GcIndexPort, Vga::EnableSetReset);
    vga.out8(Vga::GcDataPort, 0x0F);

    v.penX = call.col;
    v.penY = call.row;
    v.xstep = call.xstep;
    v.ystep = call.ystep;
    if (form.source == GlyphSource::Font8x16 || form.source == GlyphSource::Font16x24)
        v.fontSeg = std::uint16_t(call.fontseg);
    if (form.source == GlyphSource::Font8x16) v.fontOff = std::uint16_t(call.fontoff);

    const std::string_view text = call.message;
    if (!text.empty()) {
        vga.out8(Vga::GcIndexPort, Vga::SetReset);
        vga.out8(Vga::GcDataPort, std::uint8_t(call.clr));
        vga.out8(Vga::GcIndexPort, Vga::BitMask);

        drawerFor(form.source, form.shape)(e, form, text);
    }

    vga.out8(Vga::GcIndexPort, Vga::EnableSetReset);
    vga.out8(Vga::GcDataPort, 0);
    vga.out8(Vga::GcIndexPort, Vga::BitMask);
    vga.out8(Vga::GcDataPort, 0xFF);
    call.col = v.penX;
    call.row = v.penY;
}

} // namespace zk
