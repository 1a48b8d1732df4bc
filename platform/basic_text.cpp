// Mode switch, screen clear and line print.
#include <cstring>

#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

namespace {
constexpr int kCellHeight = 16;
constexpr int kGraphicsRows = 30;
constexpr int kTextRowsMode0 = 25;
constexpr std::size_t kRowBytes = 80 * kCellHeight; // one text row of display bytes
} // namespace

Basic::Basic(Machine& m)
    : m_(m), clock_(m.clock), vga_(m.vga), memory_(m.memory), defSeg_(Memory::kDataSegment) {}

int Basic::textRows() const {
    return mode_ == 12 ? kGraphicsRows : kTextRowsMode0;
}

void Basic::screen(int mode) {
    m_.clock.advance(m_.clock.cost().statement);
    if (mode != 12 && mode != 0) throw PlatformError(err::kIllegalFunctionCall);
    mode_ = mode;
    m_.vga.setMode(mode == 12 ? Vga::Mode::Graphics640x480 : Vga::Mode::Text80x25);
    std::uint8_t* vec = m_.memory.raw() + Bios::kGraphicsFontVector * 4;
    vec[0] = std::uint8_t(Bios::kRom8x16Offset);
    vec[1] = std::uint8_t(Bios::kRom8x16Offset >> 8);
    vec[2] = std::uint8_t(Bios::kVideoRomSegment);
    vec[3] = std::uint8_t(Bios::kVideoRomSegment >> 8);
    fg_ = mode == 12 ? 15 : 7;
    cls();
}

void Basic::cls() {
    m_.clock.advance(m_.clock.cost().statement);
    if (mode_ == 12) {
        std::uint32_t* planes = m_.vga.planes();
        std::fill(planes, planes + Vga::kVisibleBytes, 0u);
        m_.clock.charge(std::uint64_t(Vga::kVisibleBytes) * m_.clock.cost().displayAccess / 4);
        m_.vga.markChanged();
        restState();
    } else {
        std::uint8_t* text = m_.memory.raw() + Memory::linear(Memory::kTextSegment, 0);
        for (int i = 0; i < 80 * kTextRowsMode0; ++i) {
            text[2 * i] = ' ';
            text[2 * i + 1] = 0x07;
        }
        m_.vga.markChanged();
    }
    row_ = col_ = 0;
    lastX_ = 320;
    lastY_ = 240;
}

void Basic::color(int foreground) {
    m_.clock.advance(m_.clock.cost().statement);
    if (foreground < 0 || foreground > 31) throw PlatformError(err::kIllegalFunctionCall);
    fg_ = mode_ == 12 ? (foreground & 15) : foreground;
}

void Basic::putCell(int column, int row, std::uint8_t code) {
    if (mode_ == 12) {
        const std::uint8_t* vec = m_.memory.raw() + Bios::kGraphicsFontVector * 4;
        std::uint32_t table = Memory::linear(std::uint16_t(vec[2] | (vec[3] << 8)),
                                             std::uint16_t(vec[0] | (vec[1] << 8)));
        const std::uint8_t* glyph = m_.memory.raw() + table + code * 16u;
        std::uint32_t colour = expandPlanes(unsigned(fg_));
        std::uint32_t* planes = m_.vga.planes();
        std::size_t o = std::size_t(row) * kRowBytes + std::size_t(column);
        for (int r = 0; r < kCellHeight; ++r, o += 80)
            planes[o] = (glyph[r] * 0x01010101u) & colour; // opaque cell: background 0
        m_.clock.charge(std::uint64_t(kCellHeight) * m_.clock.cost().displayAccess);
        m_.vga.markChanged();
    } else {
        std::uint8_t* cell = m_.memory.raw() + Memory::linear(Memory::kTextSegment, 0) +
                             std::size_t(row * 80 + column) * 2;
        cell[0] = code;
        cell[1] = std::uint8_t(fg_ & 0x8F);
        m_.vga.markChanged();
    }
}

void Basic::scrollUp() {
    if (mode_ == 12) {
        std::uint32_t* planes = m_.vga.planes();
        std::memmove(planes, planes + kRowBytes,
                     (Vga::kVisibleBytes - kRowBytes) * sizeof(std::uint32_t));
        std::fill(planes + Vga::kVisibleBytes - kRowBytes, planes + Vga::kVisibleBytes, 0u);
        m_.clock.charge(std::uint64_t(Vga::kVisibleBytes) * m_.clock.cost().displayAccess);
    } else {
        std::uint8_t* text = m_.memory.raw() + Memory::linear(Memory::kTextSegment, 0);
        std::memmove(text, text + 160, 160 * (kTextRowsMode0 - 1));
        for (int i = 0; i < 80; ++i) {
            text[160 * (kTextRowsMode0 - 1) + 2 * i] = ' ';
            text[160 * (kTextRowsMode0 - 1) + 2 * i + 1] = 0x07;
        }
    }
    m_.vga.markChanged();
}

void Basic::newline() {
    col_ = 0;
    if (++row_ >= textRows()) {
        scrollUp();
        row_ = textRows() - 1;
    }
}

void Basic::print(std::string_view text) {
    m_.clock.advance(m_.clock.cost().statement);
    for (char ch : text) {
        // The cursor stays on a full row until the next character needs room, so a line
        // of exactly 80 characters leaves no empty row after it.
        if (col_ >= kTextColumns) newline();
        putCell(col_, row_, static_cast<std::uint8_t>(ch));
        ++col_;
    }
    newline();
    if (mode_ == 12) restState();
    m_.clock.poll();
}

} // namespace zk
