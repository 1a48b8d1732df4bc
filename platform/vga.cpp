/*
 * Keeps the adapter's registers and display memory and applies their effects in software. Register
 * writes land in gc_, mapMask_ and dac_, while setGc, setMapMask and recompute keep 32-bit
 * expanded copies that store and writeBlock merge with. Reads leave the last four plane bytes in
 * latch_, and later writes take the bits the bit mask shuts off from there, so the order of reads
 * and writes matters. Block and DAC data accesses charge the clock, and changes to the picture
 * move changes_, which readers compare with the count they last saw.
 */
#include "platform/vga.h"

#include <algorithm>
#include <cstring>

#include "platform/plane_merge.h"

namespace zk {

Vga::Vga(Clock& clock) : clock_(clock), planes_(kPlaneSize, 0) {
    setMode(Mode::Text80x25);
}

Vga::DacEntry Vga::defaultDac(int n) {
    // The 16 colours of the 640x480 mode, then the EGA-compatible bit rule for 16-63.
    static constexpr std::array<DacEntry, 16> standard{{
        {0, 0, 0},
        {0, 0, 42},
        {0, 42, 0},
        {0, 42, 42},
        {42, 0, 0},
        {42, 0, 42},
        {42, 21, 0},
        {42, 42, 42},
        {21, 21, 21},
        {21, 21, 63},
        {21, 63, 21},
        {21, 63, 63},
        {63, 21, 21},
        {63, 21, 63},
        {63, 63, 21},
        {63, 63, 63},
    }};
    if (n >= 0 && n < 16) return standard[std::size_t(n)];
    // Registers 64-255 start black, and an index outside the table gets the same answer instead of
    // reading past it.
    if (n >= 64 || n < 0) return {0, 0, 0};
    // Bit hi adds 42 and bit lo adds 21, so a component is 0, 21, 42 or 63. For n = 20 (bits 4 and
    // 2) red is 42, green 21 and blue 0, the same brown as entry 6 above.
    auto component = [n](int hi, int lo) {
        return std::uint8_t(42 * ((n >> hi) & 1) + 21 * ((n >> lo) & 1));
    };
    return {component(2, 5), component(1, 4), component(0, 3)};
}

void Vga::setMode(Mode mode) {
    mode_ = mode;
    std::fill(planes_.begin(), planes_.end(), 0u);
    gc_ = {};
    // With the zero left by the line above, each write would store only latch bits.
    gc_[BitMask] = 0xFF;
    gc_[ColorDontCare] = 0x0F;
    gcIndex_ = 0;
    seqIndex_ = 0;
    mapMask_ = 0x0F;
    latch_ = 0;
    for (int i = 0; i < 256; ++i) dac_[std::size_t(i)] = defaultDac(i);
    for (std::uint8_t i = 0; i < 16; ++i) attr_[i] = i;
    overscan_ = 0;
    // Must follow the register assignments: it derives the expanded copies from gc_ and mapMask_,
    // and store() looks only at those copies.
    recompute();
    ++changes_;
}

void Vga::setGc(Gc index, std::uint8_t value) {
    gc_[index] = value;
    // Only the registers with an expanded or decoded copy need work here; the others are just kept
    // for reading back.
    switch (index) {
    case SetReset:
        sr32_ = expandPlanes(value);
        break;
    case EnableSetReset:
        esr32_ = expandPlanes(value);
        break;
    case DataRotate:
        // Bits 3-4 pick how store() combines data with the latches: 0 replaces, 1 ANDs, 2 ORs, 3
        // XORs. A value of 18h gives 3.
        function_ = std::uint8_t((value >> 3) & 3);
        break;
    case ReadMapSelect:
        readMap_ = std::uint8_t(value & 3);
        break;
    case BitMask:
        // Repeats the mask for all four planes: 0Fh becomes 0F0F0F0Fh.
        bitMask32_ = value * 0x01010101u;
        break;
    default:
        break;
    }
}

void Vga::recompute() {
    sr32_ = expandPlanes(gc_[SetReset]);
    esr32_ = expandPlanes(gc_[EnableSetReset]);
    function_ = std::uint8_t((gc_[DataRotate] >> 3) & 3);
    readMap_ = std::uint8_t(gc_[ReadMapSelect] & 3);
    bitMask32_ = gc_[BitMask] * 0x01010101u;
    mapMask32_ = expandPlanes(mapMask_);
}

void Vga::setDac(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // DAC components have six bits, so higher bits are dropped: 64 is stored as 0.
    dac_[std::size_t(index & 0xFF)] = {std::uint8_t(red & 63), std::uint8_t(green & 63),
                                       std::uint8_t(blue & 63)};
    ++changes_;
}

void Vga::readBlock(std::uint16_t offset, std::span<std::uint8_t> dst) {
    // Stops at the end of the plane rather than wrapping: 10 bytes asked for at offset 65530 give
    // 6, and the rest of dst is left as it was.
    const std::size_t count = std::min(dst.size(), kPlaneSize - offset);
    if (count == 0) return;
    clock_.charge(std::uint64_t(count) * clock_.cost().displayAccess);
    const std::uint32_t* in = planes_.data() + offset;
    const unsigned shift = 8u * readMap_;
    for (std::size_t i = 0; i < count; ++i) dst[i] = std::uint8_t(in[i] >> shift);
    // Single reads would each reload the latches, so after a block they hold its last byte.
    latch_ = in[count - 1];
}

void Vga::writeBlock(std::uint16_t offset, std::span<const std::uint8_t> src) {
    const std::size_t count = std::min(src.size(), kPlaneSize - offset);
    if (count == 0) return;
    clock_.charge(std::uint64_t(count) * clock_.cost().displayAccess);
    // AND, OR and XOR mix every byte with the latches, which pass and fixed below cannot express,
    // so these go through store() one by one.
    if (function_ != 0) {
        for (std::size_t i = 0; i < count; ++i) store(std::uint16_t(offset + i), src[i]);
        return;
    }
    // With the replace function the written byte only passes where set/reset is off and the
    // bit mask on; the rest of each stored value is the same for the whole block.
    const std::uint32_t pass = ~esr32_ & bitMask32_ & mapMask32_;
    // With all planes on, set/reset off, bit mask F0h and latches 11223344h, pass is F0F0F0F0h and
    // fixed is 01020304h. A source byte ABh then becomes A1A2A3A4h, as in store().
    const std::uint32_t fixed =
        ((sr32_ & esr32_ & bitMask32_) | (latch_ & ~bitMask32_)) & mapMask32_;
    const std::uint32_t keep = ~mapMask32_;
    mergePlaneBytes(planes_.data() + offset, src.data(), count, pass, keep, fixed);
    // One step for the whole block is enough, since changedSince() only tests whether the count
    // differs.
    ++changes_;
}

void Vga::outPort(std::uint16_t port, std::uint8_t value) {
    switch (port) {
    case SeqIndexPort:
        seqIndex_ = value;
        break;
    case SeqDataPort:
        if (seqIndex_ == MapMask) setMapMask(value);
        break;
    case GcIndexPort:
        gcIndex_ = value & 0x0F;
        break;
    case GcDataPort:
        // The index keeps four bits, so 9-15 can be selected although gc_ has nine entries; writes
        // to those are dropped.
        if (gcIndex_ < gc_.size()) setGc(Gc(gcIndex_), value);
        break;
    case DacWriteIndexPort:
        dacWriteIndex_ = value;
        // Setting the index restarts at red, even if the previous colour was left half written.
        dacWritePhase_ = 0;
        break;
    case DacReadIndexPort:
        dacReadIndex_ = value;
        dacReadPhase_ = 0;
        break;
    case DacDataPort: {
        // Each component costs a third, so a full colour comes to about one dacWrite.
        clock_.charge(clock_.cost().dacWrite / 3);
        dac_[dacWriteIndex_][dacWritePhase_] = value & 63;
        ++changes_;
        if (++dacWritePhase_ == 3) {
            dacWritePhase_ = 0;
            // After blue the next register follows, so a palette can be sent as one run; the 8-bit
            // index wraps from 255 to 0.
            ++dacWriteIndex_;
        }
        break;
    }
    default:
        break;
    }
}

std::uint8_t Vga::in8(std::uint16_t port) {
    switch (port) {
    case SeqIndexPort:
        return seqIndex_;
    case SeqDataPort:
        return seqIndex_ == MapMask ? mapMask_ : 0;
    case GcIndexPort:
        return gcIndex_;
    case GcDataPort:
        return gcIndex_ < gc_.size() ? gc_[gcIndex_] : 0;
    case DacDataPort: {
        clock_.charge(clock_.cost().dacWrite / 3);
        // Reading has its own index and phase, so it does not disturb a colour being written.
        std::uint8_t v = dac_[dacReadIndex_][dacReadPhase_];
        if (++dacReadPhase_ == 3) {
            dacReadPhase_ = 0;
            ++dacReadIndex_;
        }
        return v;
    }
    default:
        return 0xFF;
    }
}

} // namespace zk
