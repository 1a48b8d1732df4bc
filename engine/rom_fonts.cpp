// GetRomFonts: the video BIOS names its character sets.
#include "engine/renderers.h"

namespace zk {

namespace {

constexpr std::uint16_t kFontInfo = 0x1130;
constexpr std::uint8_t kRequestCurrentGraphics = 1; // vector 43h: 8x16 in the 640x480 mode
constexpr std::uint8_t kRequest8x14 = 2;

Regs fontInfo(Engine& e, std::uint8_t request) {
    Regs r;
    r.ax = kFontInfo;
    r.bx = std::uint16_t(request << 8);
    e.m.bios.int10(r);
    return r;
}

} // namespace

void GetRomFonts(Engine& e, std::int16_t& seg14, std::int16_t& off14, std::int16_t& segcur,
                 std::int16_t& offcur) {
    const Regs rom14 = fontInfo(e, kRequest8x14);
    e.v.rom14Seg = rom14.es;
    e.v.rom14Off = rom14.bp;
    seg14 = std::int16_t(rom14.es);
    off14 = std::int16_t(rom14.bp);

    const Regs current = fontInfo(e, kRequestCurrentGraphics);
    e.v.graphicsSetSeg = current.es;
    e.v.graphicsSetOff = current.bp;
    segcur = std::int16_t(current.es);
    offcur = std::int16_t(current.bp);
}

} // namespace zk
