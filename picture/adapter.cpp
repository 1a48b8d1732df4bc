#include "picture/adapter.h"

namespace zk::adapter {

namespace {

void dacBlock(Machine& m, std::uint16_t function, std::uint16_t first, std::uint16_t count,
              std::uint16_t seg, std::uint16_t off) {
    Regs r;
    r.ax = function;
    r.bx = first;
    r.cx = count;
    r.es = seg;
    r.dx = off;
    m.bios.int10(r);
}

} // namespace

void readDac(Machine& m, std::uint16_t first, std::uint16_t count, std::uint16_t seg,
             std::uint16_t off) {
    dacBlock(m, 0x1017, first, count, seg, off);
}

void writeDac(Machine& m, std::uint16_t first, std::uint16_t count, std::uint16_t seg,
              std::uint16_t off) {
    dacBlock(m, 0x1012, first, count, seg, off);
}

void setDacRegister(Machine& m, std::uint16_t reg, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue) {
    Regs r;
    r.ax = 0x1010;
    r.bx = reg;
    r.dx = std::uint16_t(red << 8);
    r.cx = std::uint16_t((green << 8) | blue);
    m.bios.int10(r);
}

void setMapMask(Machine& m, std::uint8_t planes) {
    m.vga.out8(Vga::SeqIndexPort, Vga::MapMask);
    m.vga.out8(Vga::SeqDataPort, planes);
}

void setReadMap(Machine& m, std::uint8_t plane) {
    m.vga.out8(Vga::GcIndexPort, Vga::ReadMapSelect);
    m.vga.out8(Vga::GcDataPort, plane);
}

} // namespace zk::adapter
