#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/clock.h"
#include "platform/vga.h"

namespace zk {

// Parts of the BIOS data area whose reads or writes have effects beyond the stored bytes.
class BiosDataWatcher {
  public:
    virtual ~BiosDataWatcher() = default;
    virtual void beforeTickRead() = 0;
    virtual void afterKeyPointerWrite() = 0;
};

// The 1 MiB real-mode address space: RAM, the VGA window at A000, ROM from C000 up,
// and the far heap that array creation draws from.
class Memory {
  public:
    static constexpr std::uint32_t kSize = 0x100000;
    static constexpr std::uint16_t kDataSegment = 0x1000; // the program's own data
    static constexpr std::uint16_t kHeapStart = 0x2000;   // first paragraph of the far heap
    static constexpr std::uint16_t kHeapEnd = 0xA000;     // one past the last
    static constexpr std::uint16_t kDisplaySegment = 0xA000;
    static constexpr std::uint16_t kTextSegment = 0xB800;

    Memory(Clock& clock, Vga& vga);

    void setWatcher(BiosDataWatcher* watcher) { watcher_ = watcher; }

    static std::uint32_t linear(std::uint16_t seg, std::uint16_t off) {
        return (std::uint32_t(seg) << 4) + off;
    }

    std::uint8_t read8(std::uint16_t seg, std::uint16_t off) {
        return readLinear(linear(seg, off));
    }
    void write8(std::uint16_t seg, std::uint16_t off, std::uint8_t v) {
        writeLinear(linear(seg, off), v);
    }
    // Little-endian words; the offset of the high byte wraps within the segment.
    std::uint16_t read16(std::uint16_t seg, std::uint16_t off) {
        std::uint8_t lo = read8(seg, off);
        return std::uint16_t(lo | (read8(seg, std::uint16_t(off + 1)) << 8));
    }
    void write16(std::uint16_t seg, std::uint16_t off, std::uint16_t v) {
        write8(seg, off, std::uint8_t(v));
        write8(seg, std::uint16_t(off + 1), std::uint8_t(v >> 8));
    }

    std::uint8_t readLinear(std::uint32_t addr);
    void writeLinear(std::uint32_t addr, std::uint8_t v);

    // Bulk moves between host buffers and seg:off, byte by byte with offset wrap. Each has
    // the effects and the cost of the byte-by-byte loop; a range of plain RAM or of display
    // memory that does not wrap is moved in one step, and the host gets its turn after it.
    // A count beyond the 1 MiB address space is Error 5 (illegal function call).
    void copyOut(std::uint16_t seg, std::uint16_t off, std::span<std::uint8_t> dst);
    void copyIn(std::uint16_t seg, std::uint16_t off, std::span<const std::uint8_t> src);
    // `count` bytes from src to dst, lowest address first (an overlapping copy upwards
    // repeats the source pattern, as REP MOVSB does).
    void copy(std::uint16_t srcSeg, std::uint16_t srcOff, std::uint16_t dstSeg,
              std::uint16_t dstOff, std::uint32_t count);
    // `count` little-endian words of `value` from seg:off up (REP STOSW).
    void fillWords(std::uint16_t seg, std::uint16_t off, std::uint16_t value, std::uint32_t count);

    // Plain RAM at seg:off for `count` bytes that do not wrap, for a routine that writes it
    // itself and charges the accesses; empty when the range is anything else.
    std::span<std::uint8_t> plainRam(std::uint16_t seg, std::uint16_t off, std::uint32_t count) {
        std::uint8_t* p = ramRange(seg, off, count);
        return p ? std::span(p, count) : std::span<std::uint8_t>();
    }

    // RAM or ROM at seg:off for `count` bytes that do not wrap, for a routine that reads it in
    // place and charges as copyOut would (chargePlainMove); empty when the range is anything
    // else.
    std::span<const std::uint8_t> plainBytes(std::uint16_t seg, std::uint16_t off,
                                             std::uint32_t count) {
        const std::uint8_t* p = ramRange(seg, off, count);
        if (!p) p = romRange(seg, off, count);
        return p ? std::span(p, count) : std::span<const std::uint8_t>();
    }

    // What copyIn or copyOut of `count` bytes of plain RAM costs, with the host's turn after
    // it: for a routine that moved them itself through plainRam().
    void chargePlainMove(std::uint32_t count) {
        chargeBytes(count);
        clock_.poll();
    }

    // Raw RAM and ROM, bypassing the bus (no cost, no side effects): for the BIOS and tests.
    std::uint8_t* raw() { return bytes_.data(); }
    const std::uint8_t* raw() const { return bytes_.data(); }
    // Bytes from linear address `addr` up; Error 5 when they would not fit below 1 MiB.
    void loadRom(std::uint32_t addr, std::span<const std::uint8_t> bytes);

    // Far heap. Blocks start on paragraph boundaries; the result is the block's segment.
    std::optional<std::uint16_t> allocate(std::uint32_t bytes);
    bool release(std::uint16_t seg);
    std::uint32_t largestFreeBlock() const;
    // Bytes from seg:off to the end of the allocated block (or data segment) holding it;
    // 0 when seg:off lies in no block.
    std::uint32_t roomAt(std::uint16_t seg, std::uint16_t off) const;
    // Shrinks the far heap to `paragraphs` (a test aid for low-memory paths).
    void limitHeap(std::uint32_t paragraphs);

  private:
    // Where a range that stays inside its segment lies, when it can be moved in one step.
    std::uint8_t* ramRange(std::uint16_t seg, std::uint16_t off, std::uint32_t count);
    const std::uint8_t* romRange(std::uint16_t seg, std::uint16_t off, std::uint32_t count) const;
    std::optional<std::uint16_t> displayRange(std::uint16_t seg, std::uint16_t off,
                                              std::uint32_t count) const;
    void chargeBytes(std::uint64_t count) { clock_.charge(count * clock_.cost().memoryAccess); }

    struct Block {
        std::uint16_t seg;
        std::uint32_t paragraphs;
        bool used;
    };

    Clock& clock_;
    Vga& vga_;
    BiosDataWatcher* watcher_ = nullptr;
    std::vector<std::uint8_t> bytes_;
    std::vector<Block> blocks_;
};

} // namespace zk
