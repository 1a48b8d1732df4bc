#include "engine/cell_writer.h"

#include "engine/cell_layout.h"
#include "engine/doubling.h"
#include "engine/glyph_reader.h"
#include "engine/row_writer.h"
#include "engine/trim_tables.h"

namespace zk {

namespace {

// Trims are 16-bit; the fixed tables hold small unsigned bytes, a font's own words may be
// anything.
template <GlyphSource Source>
[[gnu::always_inline]] inline std::uint16_t trimOf(GlyphReader<Source>& glyphs, TrimTable table,
                                                   std::uint8_t c) {
    switch (table) {
    case TrimTable::None:
        return 0;
    case TrimTable::Narrow:
        return kNarrowTrims[c];
    case TrimTable::Wide:
        return kWideTrims[c];
    case TrimTable::FontWords:
        return glyphs.trimWord(c);
    }
    return 0;
}

// The display line of glyph row r's k-th copy, from the cell's first.
template <CellShape Shape>
constexpr unsigned lineOf(unsigned r, unsigned k) {
    constexpr ShapeLayout shape = layoutOf(Shape);
    return r * kBytesPerLine * shape.lineStep + k * kBytesPerLine;
}

// Glyph row r shifted into place: 16x24 rows and doubled rows are 16-pixel rows. A 16x24 row
// is stored right half first, so as a little-endian word the left half is on top.
template <CellShape Shape, bool WordRows>
[[gnu::always_inline]] inline auto rowAt(const std::uint8_t* glyph, unsigned r, unsigned s) {
    if constexpr (WordRows)
        return Row16(std::uint16_t(glyph[2 * r] | (glyph[2 * r + 1] << 8)), s);
    else if constexpr (layoutOf(Shape).doubled)
        return Row16(doubleRow(glyph[r]), s);
    else
        return Row8(glyph[r], s);
}

#if ZK_CPU_SSE2
// The rows of a cell that does not wrap, eight rows' masks at a time. Reads the glyph in
// whole groups of eight rows, so its buffer is padded to them.
template <CellShape Shape, bool WordRows, unsigned Rows, bool Plain>
[[gnu::always_inline]] inline void storeRowsInVectors(Vga::SetResetWriter& w,
                                                      const std::uint8_t* glyph,
                                                      std::uint32_t* base, unsigned s) {
    constexpr ShapeLayout shape = layoutOf(Shape);
    const __m128i zero = _mm_setzero_si128();
#pragma GCC unroll 3
    for (unsigned first = 0; first < Rows; first += 8) {
        __m128i rows;
        if constexpr (WordRows) {
            rows =
                halvesSwapped(_mm_loadu_si128(reinterpret_cast<const __m128i*>(glyph + 2 * first)));
        } else {
            const __m128i bytes = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(glyph + first)), zero);
            rows = shape.doubled ? doubleRows(bytes) : bytes;
        }
        const RowMasks masks = rowMasks(rows, s);
#pragma GCC unroll 8
        for (unsigned j = 0; j < 8; ++j)
            if (first + j < Rows)
                for (unsigned k = 0; k < shape.repeats; ++k)
                    w.storeFour<Plain>(base + lineOf<Shape>(first + j, k), masks.row[j]);
    }
}
#endif

// The row loop of one cell, built once per shape so that nothing in it branches on the
// shape or on the glyph's bits. With `Wraps` off the cell is known to end before the 64 KiB
// wrap, so its bytes lie at fixed distances from the first. Every row is only stored but the
// last, whose latch and bit mask are left as the adapter would leave them.
template <CellShape Shape, bool WordRows, unsigned Rows, bool Plain, bool Wraps>
[[gnu::always_inline]] inline void drawRows(Vga::SetResetWriter& w, const std::uint8_t* glyph,
                                            std::uint16_t o, unsigned s) {
    constexpr ShapeLayout shape = layoutOf(Shape);
    static_assert(!WordRows || !shape.doubled, "16-pixel glyph rows are not doubled");
    constexpr bool wide = WordRows || shape.doubled;
    std::uint32_t* const planes = w.planes();
    std::uint32_t* const base = planes + o;
    auto at = [&](unsigned distance) {
        if constexpr (Wraps) return planes + std::uint16_t(o + distance);
        return base + distance;
    };
    constexpr unsigned lastLine = lineOf<Shape>(Rows - 1, shape.repeats - 1);
#if ZK_CPU_SSE2
    if constexpr (!Wraps) {
        // The latch comes from the byte the last touch reads: before any row is stored.
        noteRow<Plain>(w, at(lastLine + (wide ? 1 : 0)),
                       rowAt<Shape, WordRows>(glyph, Rows - 1, s));
        storeRowsInVectors<Shape, WordRows, Rows, Plain>(w, glyph, base, s);
        return;
    }
#endif
    auto put = [&](unsigned line, const auto& row, auto write) {
        if constexpr (wide)
            write(w, at(line), at(line + 1), at(line + 2), row);
        else
            write(w, at(line), at(line + 1), row);
    };
    auto store = [](auto&&... args) { storeRow<Plain>(args...); };
    auto touch = [](auto&&... args) { writeRow<Plain>(args...); };
#pragma GCC unroll 24
    for (unsigned r = 0; r < Rows; ++r)
        for (unsigned k = 0; k < shape.repeats; ++k) {
            const unsigned line = lineOf<Shape>(r, k);
            if (line != lastLine) put(line, rowAt<Shape, WordRows>(glyph, r, s), store);
        }
    put(lastLine, rowAt<Shape, WordRows>(glyph, Rows - 1, s), touch);
}

// The display accesses of one cell as the adapter is driven, which the caller charges.
template <CellShape Shape, bool WordRows, unsigned Rows>
constexpr unsigned cellAccesses() {
    constexpr ShapeLayout shape = layoutOf(Shape);
    constexpr unsigned rowsPerGlyphRow = (WordRows || shape.doubled ? 2 : 1) * shape.repeats;
    return Rows * rowsPerGlyphRow * kAccessesPerRow8;
}

// One cell.
template <CellShape Shape, bool WordRows, unsigned Rows, bool Plain>
[[gnu::always_inline]] inline void drawCell(Vga::SetResetWriter& w, const std::uint8_t* glyph,
                                            std::uint16_t o, unsigned s) {
    constexpr ShapeLayout shape = layoutOf(Shape);
    // The vector stores take four bytes a row.
    constexpr unsigned bytesPerRow = ZK_CPU_SSE2 ? 4 : WordRows || shape.doubled ? 3 : 2;
    constexpr unsigned span = (Rows - 1) * kBytesPerLine * shape.lineStep +
                              (shape.repeats - 1) * kBytesPerLine + bytesPerRow;
    if (o + span <= Vga::kPlaneSize)
        drawRows<Shape, WordRows, Rows, Plain, false>(w, glyph, o, s);
    else
        drawRows<Shape, WordRows, Rows, Plain, true>(w, glyph, o, s);
}

// The character loop, built once per source, shape and store. The adapter state stays in
// the writer for the whole line; nothing outside drawText sees the writer.
template <GlyphSource Source, CellShape Shape, bool Plain>
void drawChars(Engine& e, Vga::SetResetWriter& w, const RendererSpec& form, std::string_view text) {
    constexpr SourceLayout src = layoutOf(Source);
    constexpr bool wordRows = Source == GlyphSource::Font16x24;
    EngineVars& v = e.v;
    Clock& clock = e.m.clock;
    const std::uint64_t charCost = clock.cost().rendererChar;
    const std::uint64_t accessCost = clock.cost().displayAccess;
    const bool proportional = form.spacing == Spacing::Proportional;
    GlyphReader<Source> glyphs(e);
    // The pen in locals: reloading it from the variables each character stalls on their stores.
    std::int16_t penX = v.penX, penY = v.penY;
    const int xstep = v.xstep, ystep = v.ystep;
    constexpr unsigned accesses = cellAccesses<Shape, wordRows, src.rows>();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = std::uint8_t(text[i]);
        v.code = c;
        const std::uint8_t* const glyph = glyphs.glyph(c);
        // Arithmetic shift: a pen left of 0 starts in the byte column before.
        const auto o = std::uint16_t(kBytesPerLine * penY + (penX >> 3));
        const auto shift = std::uint16_t(penX & 7);
        v.shift = shift;
        drawCell<Shape, wordRows, src.rows, Plain>(w, glyph, o, shift);
        // Before the clock gives the host a turn or a trim read goes through the adapter.
        w.commit();
        clock.charge(std::uint64_t(accesses) * accessCost);
        clock.advance(charCost);

        int advance = xstep;
        if (proportional) {
            const bool last = i + 1 == text.size();
            v.trimSum =
                std::uint16_t(trimOf(glyphs, form.trims, c) +
                              (last ? 0 : trimOf(glyphs, form.trims, std::uint8_t(text[i + 1]))));
            advance -= v.trimSum;
        }
        penX = std::int16_t(penX + advance);
        penY = std::int16_t(penY + ystep);
        v.penX = penX;
        v.penY = penY;
    }
}

template <GlyphSource Source, CellShape Shape>
void drawText(Engine& e, const RendererSpec& form, std::string_view text) {
    Vga::SetResetWriter w(e.m.vga);
    if (w.plain())
        drawChars<Source, Shape, true>(e, w, form, text);
    else
        drawChars<Source, Shape, false>(e, w, form, text);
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
