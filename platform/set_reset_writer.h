#pragma once
#include <cassert>
#include <cstdint>

#include "platform/cpu_features.h"
#include "platform/vga.h"

#if ZK_CPU_SSE2
#include <emmintrin.h>
#endif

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
        *p = merged<Plain>(old, expand(mask));
        latch_ = old;
        bitMask_ = mask;
    }

    // Two touches of the byte at `p` in a row, first under `first`, then under `last`, in one
    // read and one write: the latch holds the byte as the first left it.
    template <bool Plain>
    [[gnu::always_inline]] void touchTwice(std::uint32_t* p, std::uint8_t first,
                                           std::uint8_t last) {
        const std::uint32_t between = merged<Plain>(*p, expand(first));
        *p = merged<Plain>(between, expand(last));
        latch_ = between;
        bitMask_ = last;
    }

    // What touch() and touchTwice() leave in the latch and bit mask, taken from the byte at `p`
    // before it is stored: for a byte stored by other means.
    void noteTouch(const std::uint32_t* p, std::uint8_t mask) {
        latch_ = *p;
        bitMask_ = mask;
    }
    template <bool Plain>
    void noteTouchTwice(const std::uint32_t* p, std::uint8_t first, std::uint8_t last) {
        latch_ = merged<Plain>(*p, expand(first));
        bitMask_ = last;
    }

    // The byte at `p` as touches under the masks in `bits` (a mask byte in each plane byte)
    // would leave it, with no latch or bit mask left behind: for bytes a later touch follows.
    // Disjoint masks of one byte may be joined here, since a touch changes only masked bits.
    template <bool Plain>
    [[gnu::always_inline]] void store(std::uint32_t* p, std::uint32_t bits) const {
        *p = merged<Plain>(*p, bits);
    }

#if ZK_CPU_SSE2
    // store() of the four bytes from `p` on, each under its own lane of `bits`.
    template <bool Plain>
    [[gnu::always_inline]] void storeFour(std::uint32_t* p, __m128i bits) const {
        auto* at = reinterpret_cast<__m128i*>(p);
        const __m128i old = _mm_loadu_si128(at);
        const __m128i constant = _mm_set1_epi32(int(constant_));
        __m128i change;
        if constexpr (Plain) {
            change = _mm_xor_si128(constant, old);
        } else {
            const __m128i data =
                _mm_xor_si128(constant, _mm_and_si128(old, _mm_set1_epi32(int(latchMask_))));
            change = _mm_and_si128(_mm_xor_si128(data, old), _mm_set1_epi32(int(mapMask_)));
        }
        _mm_storeu_si128(at, _mm_xor_si128(old, _mm_and_si128(change, bits)));
    }
#endif

    static constexpr std::uint32_t expand(std::uint8_t mask) {
        return mask * 0x01010101u;
    }

    void commit() {
        vga_.latch_ = latch_;
        vga_.gc_[BitMask] = bitMask_;
        vga_.bitMask32_ = expand(bitMask_);
    }

  private:
    // The function unit's result under `bits`, the rest of the byte as it was.
    template <bool Plain>
    [[gnu::always_inline]] std::uint32_t merged(std::uint32_t old, std::uint32_t bits) const {
        if constexpr (Plain)
            return old ^ ((constant_ ^ old) & bits);
        else
            return old ^ ((constant_ ^ (old & latchMask_) ^ old) & bits & mapMask_);
    }

    Vga& vga_;
    std::uint32_t* planes_;
    std::uint32_t mapMask_, latch_;
    std::uint32_t constant_ = 0, latchMask_ = 0;
    std::uint8_t bitMask_;
};

} // namespace zk
