#pragma once
#include <cassert>
#include <cstdint>

#include "platform/vga.h"

namespace zk {

// A renderer's stores: each writes the bit mask, reads a display byte and writes it back, as
// out8 and readWriteBackUncharged would. That holds only while enable set/reset is 0Fh, so
// that every plane takes the set/reset colour and the byte written back does not matter, and
// while the graphics controller's index is on the bit mask; the writer is built for exactly
// that state. The adapter state lives in locals while it runs (a plane store cannot alias
// them); commit() hands the latch and bit mask back, before anything else may look at them.
// The picture counts as changed from the writer's start to its end.
class Vga::SetResetWriter {
  public:
    explicit SetResetWriter(Vga& vga)
        : vga_(vga), planes_(vga.planes_.data()), mapMask_(vga.mapMask32_), latch_(vga.latch_),
          bitMask_(vga.gc_[BitMask]) {
        assert(vga.esr32_ == ~0u && "enable set/reset must be 0Fh");
        assert(vga.gcIndex_ == BitMask && "the index must select the bit mask");
        const std::uint32_t sr = vga.sr32_;
        // The function unit as data = constant ^ (latch & mask): replace, AND, OR, XOR.
        switch (vga.function_) {
        case 1:
            constant_ = 0, latchMask_ = sr;
            break;
        case 2:
            constant_ = sr, latchMask_ = ~sr;
            break;
        case 3:
            constant_ = sr, latchMask_ = ~0u;
            break;
        default:
            constant_ = sr, latchMask_ = 0;
            break;
        }
        vga.markChanged();
    }
    ~SetResetWriter() {
        commit();
        vga_.markChanged();
    }
    SetResetWriter(const SetResetWriter&) = delete;
    SetResetWriter& operator=(const SetResetWriter&) = delete;

    // Replace function and all four planes enabled: the common case, with a shorter store.
    bool plain() const { return latchMask_ == 0 && mapMask_ == ~0u; }
    std::uint32_t* planes() const { return planes_; }

    // The bit mask register set to `mask`, then the display byte at `p` (into planes()) read
    // and written back. `Plain` only when plain() holds.
    template <bool Plain>
    [[gnu::always_inline]] void touch(std::uint32_t* p, std::uint8_t mask) {
        const std::uint32_t old = *p;
        const std::uint32_t bits = mask * 0x01010101u;
        if constexpr (Plain)
            *p = old ^ ((constant_ ^ old) & bits);
        else
            *p = old ^ ((constant_ ^ (old & latchMask_) ^ old) & bits & mapMask_);
        latch_ = old;
        bitMask_ = mask;
    }

    void commit() {
        vga_.latch_ = latch_;
        vga_.gc_[BitMask] = bitMask_;
        vga_.bitMask32_ = bitMask_ * 0x01010101u;
    }

  private:
    Vga& vga_;
    std::uint32_t* planes_;
    std::uint32_t mapMask_, latch_;
    std::uint32_t constant_ = 0, latchMask_ = 0;
    std::uint8_t bitMask_;
};

} // namespace zk
