#pragma once
#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "platform/memory.h"
#include "platform/regs.h"
#include "platform/vga.h"

namespace zk {

struct Key {
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;
};

// The PC BIOS: its data area (keyboard ring buffer, tick counter), the video services the
// library calls, and the ROM character sets.
class Bios : public BiosDataWatcher {
  public:
    static constexpr std::uint16_t kDataSegment = 0x0040;
    static constexpr std::uint16_t kKeyHead = 0x001A;
    static constexpr std::uint16_t kKeyTail = 0x001C;
    static constexpr std::uint16_t kKeyBufferStart = 0x001E;
    static constexpr std::uint16_t kKeyBufferEnd = 0x003E;
    static constexpr std::uint16_t kTicks = 0x006C;

    // Where the character sets sit in ROM.
    static constexpr std::uint16_t kVideoRomSegment = 0xC000;
    static constexpr std::uint16_t kRom8x16Offset = 0x1000;
    static constexpr std::uint16_t kRom8x14Offset = 0x2000; // followed by zero bytes
    static constexpr std::uint16_t kRom8x8Segment = 0xF000;
    static constexpr std::uint16_t kRom8x8Offset = 0xFA6E;
    static constexpr std::uint8_t kGraphicsFontVector = 0x43;

    Bios(Clock& clock, Memory& memory, Vga& vga);

    // Power-on state: ROM contents, vectors, empty keyboard buffer.
    void reset();

    // What the keyboard interrupt does with a keystroke; false when the buffer is full.
    bool typeKey(Key key);
    // INT 16h AH=01h/00h as one step: takes the next key if there is one.
    std::optional<Key> takeKey();
    bool keyWaiting() const;
    // Virtual time at which a program last wrote the buffer pointers (a flush).
    std::uint64_t lastPointerWrite() const { return lastPointerWrite_; }

    // INT 10h video services: 1001h, 1010h, 1012h, 1017h, 1130h.
    void int10(Regs& r);

    // `while (PEEK(tick counter) == seen) {}` through the bus, returning the new low byte.
    // Rounds that can only read `seen` again are charged in one step.
    std::uint8_t pollTicksWhile(std::uint8_t seen);

    void beforeTickRead() override;
    void afterKeyPointerWrite() override;

  private:
    std::uint16_t word(std::uint16_t off) const;
    void setWord(std::uint16_t off, std::uint16_t v);

    Clock& clock_;
    Memory& memory_;
    Vga& vga_;
    std::uint64_t lastPointerWrite_ = 0;
};

} // namespace zk
