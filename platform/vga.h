#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/clock.h"

namespace zk {

// The VGA adapter in write mode 0 / read mode 0: four bit planes packed one uint32_t per
// byte offset (plane k in byte k), the sequencer's map mask, the graphics controller with
// its latches, the DAC, the attribute palette and the overscan register.
class Vga {
  public:
    static constexpr std::size_t kPlaneSize = 65536;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr std::uint16_t kVisibleBytes = 38400;

    enum class Mode { Text80x25, Graphics640x480 };

    // Graphics controller register indexes.
    enum Gc : std::uint8_t {
        SetReset = 0,
        EnableSetReset = 1,
        ColorCompare = 2,
        DataRotate = 3,
        ReadMapSelect = 4,
        GraphicsMode = 5,
        Miscellaneous = 6,
        ColorDontCare = 7,
        BitMask = 8,
    };
    enum Seq : std::uint8_t { MapMask = 2 };
    // I/O ports: each register set is an index port and a data port.
    enum Port : std::uint16_t {
        SeqIndexPort = 0x3C4,
        SeqDataPort = 0x3C5,
        DacReadIndexPort = 0x3C7,
        DacWriteIndexPort = 0x3C8,
        DacDataPort = 0x3C9,
        GcIndexPort = 0x3CE,
        GcDataPort = 0x3CF,
    };

    explicit Vga(Clock& clock);

    // The BIOS mode set: registers to their resting values, DAC and attribute defaults.
    void setMode(Mode mode);
    Mode mode() const { return mode_; }

    // Port I/O as the processor sees it. A renderer writes the bit mask once or twice per
    // glyph row, so that write takes a short path with the same effect.
    void out8(std::uint16_t port, std::uint8_t value) {
        if (port == GcDataPort && gcIndex_ == BitMask) {
            gc_[BitMask] = value;
            bitMask32_ = value * 0x01010101u;
            return;
        }
        outPort(port, value);
    }
    std::uint8_t in8(std::uint16_t port);

    // A processor read of display memory at A000:offset: loads the latches.
    std::uint8_t read(std::uint16_t offset) {
        clock_.charge(clock_.cost().displayAccess);
        latch_ = planes_[offset];
        return std::uint8_t(latch_ >> (8 * readMap_));
    }
    // A processor write at A000:offset through the write-mode-0 logic.
    void write(std::uint16_t offset, std::uint8_t value) {
        clock_.charge(clock_.cost().displayAccess);
        store(offset, value);
    }

    // Reading a byte and writing the value read back, as one step with the same effect.
    // The caller charges the two accesses (a renderer does so once per character).
    void readWriteBackUncharged(std::uint16_t offset) {
        latch_ = planes_[offset];
        store(offset, std::uint8_t(latch_ >> (8 * readMap_)));
    }

    // The renderers' stores with enable set/reset at 0Fh (platform/set_reset_writer.h).
    class SetResetWriter;

    // Processor reads and writes of consecutive bytes from A000:offset on (a block that ends
    // by 64 KiB), with the effects and cost of one read() or write() per byte.
    void readBlock(std::uint16_t offset, std::span<std::uint8_t> dst);
    void writeBlock(std::uint16_t offset, std::span<const std::uint8_t> src);

    // Direct plane access for the run-time's own drawing and for scan-out.
    std::uint32_t* planes() { return planes_.data(); }
    const std::uint32_t* planes() const { return planes_.data(); }

    // Counts what may change the picture: stores to display memory, DAC, overscan and mode
    // changes. Each reader keeps the count it last saw.
    std::uint64_t changes() const { return changes_; }
    void markChanged() { ++changes_; }
    // Whether the count has moved past `seen`, which then catches up.
    bool changedSince(std::uint64_t& seen) const {
        if (seen == changes_) return false;
        seen = changes_;
        return true;
    }

    std::uint8_t gc(Gc index) const { return gc_[index]; }
    void setGc(Gc index, std::uint8_t value);
    std::uint8_t mapMask() const { return mapMask_; }
    void setMapMask(std::uint8_t value);
    std::uint8_t gcIndex() const { return gcIndex_; }
    std::uint32_t latches() const { return latch_; }

    using DacEntry = std::array<std::uint8_t, 3>;
    const DacEntry& dac(int index) const { return dac_[std::size_t(index & 0xFF)]; }
    void setDac(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    std::uint8_t attribute(int index) const { return attr_[std::size_t(index & 15)]; }
    std::uint8_t overscan() const { return overscan_; }
    void setOverscan(std::uint8_t value) {
        overscan_ = value;
        ++changes_;
    }

    // Mode-set value of DAC register n.
    static DacEntry defaultDac(int n);

  private:
    void outPort(std::uint16_t port, std::uint8_t value);
    // The write-mode-0 logic for one byte, without the access cost.
    void store(std::uint16_t offset, std::uint8_t value) {
        std::uint32_t data = (value * 0x01010101u & ~esr32_) | (sr32_ & esr32_);
        switch (function_) {
        case 1:
            data &= latch_;
            break;
        case 2:
            data |= latch_;
            break;
        case 3:
            data ^= latch_;
            break;
        default:
            break;
        }
        data = (data & bitMask32_) | (latch_ & ~bitMask32_);
        planes_[offset] = (planes_[offset] & ~mapMask32_) | (data & mapMask32_);
        ++changes_;
    }

    void recompute();

    Clock& clock_;
    Mode mode_ = Mode::Text80x25;
    std::vector<std::uint32_t> planes_;
    std::uint32_t latch_ = 0;
    std::array<std::uint8_t, 9> gc_{};
    std::uint8_t gcIndex_ = 0;
    std::uint8_t seqIndex_ = 0;
    std::uint8_t mapMask_ = 0x0F;
    // Expanded forms of the registers, each updated when its register is written.
    std::uint32_t sr32_ = 0, esr32_ = 0, bitMask32_ = 0xFFFFFFFF, mapMask32_ = 0xFFFFFFFF;
    std::uint8_t function_ = 0;
    std::uint8_t readMap_ = 0;

    std::array<DacEntry, 256> dac_{};
    std::uint8_t dacWriteIndex_ = 0, dacReadIndex_ = 0, dacWritePhase_ = 0, dacReadPhase_ = 0;
    std::array<std::uint8_t, 16> attr_{};
    std::uint8_t overscan_ = 0;
    std::uint64_t changes_ = 0;
};

// Expands a 4-bit plane set to one byte of 0xFF per set plane.
constexpr std::uint32_t expandPlanes(unsigned bits) {
    // The multiply moves bit k to bit 8k (its four shifted copies do not overlap), then each
    // byte's low bit fills it.
    return ((bits & 15u) * 0x00204081u & 0x01010101u) * 0xFFu;
}

// Every drawing statement ends by writing 0Fh here, nearly always over 0Fh.
inline void Vga::setMapMask(std::uint8_t value) {
    value &= 0x0F;
    if (value == mapMask_) return;
    mapMask_ = value;
    mapMask32_ = expandPlanes(value);
}

} // namespace zk
