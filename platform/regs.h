#pragma once
#include <cstdint>

namespace zk {

// The processor registers a software interrupt takes and returns.
struct Regs {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, ds = 0, es = 0;
    bool carry = false;

    std::uint8_t ah() const { return std::uint8_t(ax >> 8); }
    std::uint8_t al() const { return std::uint8_t(ax); }
    std::uint8_t bh() const { return std::uint8_t(bx >> 8); }
    std::uint8_t bl() const { return std::uint8_t(bx); }
    std::uint8_t ch() const { return std::uint8_t(cx >> 8); }
    std::uint8_t cl() const { return std::uint8_t(cx); }
    std::uint8_t dh() const { return std::uint8_t(dx >> 8); }
    std::uint8_t dl() const { return std::uint8_t(dx); }
    void setAh(std::uint8_t v) { ax = std::uint16_t((ax & 0x00FF) | (v << 8)); }
    void setAl(std::uint8_t v) { ax = std::uint16_t((ax & 0xFF00) | v); }
    void setDl(std::uint8_t v) { dx = std::uint16_t((dx & 0xFF00) | v); }
};

} // namespace zk
