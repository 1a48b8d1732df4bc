#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/cell_layout.h"
#include "engine/engine.h"

namespace zk {

// Where one renderer call takes its glyphs (and a 16x24 font its trim words) from, read as
// the processor reads them: each glyph a copy of its bytes out of memory, each trim word two
// byte reads, each charged. Where the whole table lies in plain memory it is read in place
// for the call; else each glyph is copied on its own. The rows are read in groups of eight,
// so a glyph comes with room for whole groups, padding included.
template <GlyphSource Source>
class GlyphReader {
  public:
    static constexpr SourceLayout kLayout = layoutOf(Source);
    static constexpr std::size_t kGlyphBytes = kLayout.rows * kLayout.bytesPerRow;
    static constexpr std::size_t kGroupBytes = 8 * kLayout.bytesPerRow;
    static constexpr std::size_t kReadBytes =
        (kGlyphBytes + kGroupBytes - 1) / kGroupBytes * kGroupBytes;

    explicit GlyphReader(Engine& e)
        : e_(e), clock_(e.m.clock), memoryAccess_(e.m.clock.cost().memoryAccess) {
        const Address first = address(0);
        table_ = e.m.memory.plainBytes(first.seg, first.off, kTableBytes);
    }

    // Glyph c, with kReadBytes readable.
    [[gnu::always_inline]] const std::uint8_t* glyph(std::uint8_t c) {
        // The ROM 8x8 set holds codes 0-127 only; past it lie other ROM bytes and, after the
        // 1 MiB wrap, the interrupt vectors. Higher codes are drawn as blank cells instead.
        if (Source == GlyphSource::Rom8x8 && c >= kRom8x8Codes) {
            buffer_.fill(0);
            return buffer_.data();
        }
        if (!table_.empty()) {
            e_.m.memory.chargePlainMove(std::uint32_t(kGlyphBytes));
            return table_.data() + kGlyphBytes * c;
        }
        const Address a = address(c);
        e_.m.memory.copyOut(a.seg, a.off, std::span(buffer_).first(kGlyphBytes));
        return buffer_.data();
    }

    // A 16x24 font's trim word for code c.
    [[gnu::always_inline]] std::uint16_t trimWord(std::uint8_t c) {
        const auto off = std::uint16_t(kFontTrimsOffset + 2 * c);
        if (Source != GlyphSource::Font16x24 || table_.empty())
            return e_.m.memory.read16(e_.v.fontSeg, off);
        clock_.advance(memoryAccess_);
        const std::uint8_t low = table_[off];
        clock_.advance(memoryAccess_);
        return std::uint16_t(low | (table_[off + 1u] << 8));
    }

  private:
    // The ROM 8x8 set sits at F000:FA6E; the engine reaches it as FFA6:000E.
    static constexpr std::uint16_t kRom8x8Offset = 0x000E;
    static constexpr std::uint16_t kRom8x8Codes = 128;
    static constexpr std::uint16_t kFontTrimsOffset = 12288;
    // From the first glyph to the end of the last one read, or of the trim words.
    static constexpr std::uint32_t kTableBytes =
        Source == GlyphSource::Font16x24 ? kFontTrimsOffset + 2 * 256
        : Source == GlyphSource::Rom8x8  ? (kRom8x8Codes - 1) * kGlyphBytes + kReadBytes
                                         : 255 * kGlyphBytes + kReadBytes;

    struct Address {
        std::uint16_t seg;
        std::uint16_t off;
    };

    Address address(std::uint8_t c) const {
        const EngineVars& v = e_.v;
        switch (Source) {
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

    Engine& e_;
    Clock& clock_;
    std::uint64_t memoryAccess_;
    std::span<const std::uint8_t> table_;
    std::array<std::uint8_t, kReadBytes> buffer_{};
};

} // namespace zk
