// PeekWord, LogicBox, SetBorder and DoubleBits.
#include "engine/helpers.h"

#include "engine/doubling.h"
#include "engine/row_writer.h"

namespace zk {

std::int16_t PeekWord(Engine& e, std::int16_t segment, std::int16_t offset) {
    return std::int16_t(e.m.memory.read16(std::uint16_t(segment), std::uint16_t(offset)));
}

namespace {

void setGc(Vga& vga, Vga::Gc index, std::uint8_t value) {
    vga.out8(Vga::GcIndexPort, index);
    vga.out8(Vga::GcDataPort, value);
}

// Under the current bit mask, `count` bytes from `o` on, offsets wrapping in the plane.
void touchBytes(Vga& vga, std::uint16_t o, std::uint16_t count) {
    for (std::uint16_t i = 0; i < count; ++i) touchByte(vga, std::uint16_t(o + i));
}

void boxRow(Vga& vga, std::uint16_t y, std::uint16_t left, std::uint16_t right) {
    // Logical shifts: a negative x is a large unsigned column here, unlike in the renderers.
    const auto o = std::uint16_t(kBytesPerLine * y + (left >> 3));
    const auto k = std::uint16_t((right >> 3) - (left >> 3));
    const auto leftMask = std::uint8_t(0xFF >> (left & 7));
    const auto rightMask = std::uint8_t(0xFF << (7 - (right & 7)));
    if (leftMask == 0xFF) {
        vga.out8(Vga::GcDataPort, 0xFF);
        touchBytes(vga, o, k);
        vga.out8(Vga::GcDataPort, rightMask);
        touchByte(vga, std::uint16_t(o + k));
        return;
    }
    if (k == 0) {
        vga.out8(Vga::GcDataPort, leftMask & rightMask);
        touchByte(vga, o);
        return;
    }
    vga.out8(Vga::GcDataPort, leftMask);
    touchByte(vga, o);
    vga.out8(Vga::GcDataPort, 0xFF);
    touchBytes(vga, std::uint16_t(o + 1), std::uint16_t(k - 1));
    vga.out8(Vga::GcDataPort, rightMask);
    touchByte(vga, std::uint16_t(o + k));
}

} // namespace

void LogicBox(Engine& e, std::int16_t op, std::int16_t x1, std::int16_t y1, std::int16_t x2,
              std::int16_t y2, std::int16_t clr) {
    Vga& vga = e.m.vga;
    e.m.clock.advance(e.m.clock.cost().call);
    setGc(vga, Vga::SetReset, std::uint8_t(clr));
    setGc(vga, Vga::EnableSetReset, 0x0F);
    // Bits 3-4 select replace, AND, OR or XOR; higher bits of op fall out of the byte.
    setGc(vga, Vga::DataRotate, std::uint8_t(op << 3));

    // The corners are swapped on the sign of the 16-bit difference, as the original did:
    // this differs from min/max only for corners more than 32767 apart.
    auto left = std::uint16_t(x1), right = std::uint16_t(x2);
    if (std::int16_t(x2 - x1) < 0) std::swap(left, right);

    vga.out8(Vga::GcIndexPort, Vga::BitMask);
    const auto last = std::uint16_t(y2);
    // Each byte of a row is read and written back, charged as the renderers' accesses are,
    // so a box costs time in proportion to its area and a huge one can be cut off.
    const auto rowBytes = std::uint64_t(std::uint16_t((right >> 3) - (left >> 3))) + 1;
    const std::uint64_t rowCost = 2 * rowBytes * e.m.clock.cost().displayAccess;
    // The first row is always drawn; the loop stops after row FFFFh rather than wrapping.
    for (auto y = std::uint16_t(y1);; ++y) {
        boxRow(vga, y, left, right);
        e.m.clock.charge(rowCost);
        e.m.clock.poll();
        if (y >= last || y == 0xFFFF) break;
    }

    setGc(vga, Vga::SetReset, 0);
    setGc(vga, Vga::EnableSetReset, 0);
    setGc(vga, Vga::DataRotate, 0);
    setGc(vga, Vga::BitMask, 0xFF);
}

void SetBorder(Engine& e, std::int16_t clr) {
    Regs r;
    r.ax = 0x1001;
    r.bx = std::uint16_t((clr & 0xFF) << 8);
    e.m.bios.int10(r);
}

std::int16_t DoubleBits(Engine& e, std::int16_t bits) {
    e.v.doubleByte = std::uint8_t(bits);
    e.v.doubleFirst = doubleRow(e.v.doubleByte);
    return std::int16_t(e.v.doubleFirst);
}

} // namespace zk
