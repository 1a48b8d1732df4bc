#include "platform/bios.h"

#include "zk/rom_sets.h"

namespace zk {

namespace {
constexpr std::uint32_t kTicksPerDay = 0x1800B0;

// The tick counter as it stands at virtual time `ns`.
std::uint32_t ticksAt(std::uint64_t ns) {
    return std::uint32_t((ns / kTickNs) % kTicksPerDay);
}
} // namespace

Bios::Bios(Clock& clock, Memory& memory, Vga& vga) : clock_(clock), memory_(memory), vga_(vga) {
    memory_.setWatcher(this);
    reset();
}

std::uint16_t Bios::word(std::uint16_t off) const {
    const std::uint8_t* p = memory_.raw() + Memory::linear(kDataSegment, off);
    return std::uint16_t(p[0] | (p[1] << 8));
}

void Bios::setWord(std::uint16_t off, std::uint16_t v) {
    std::uint8_t* p = memory_.raw() + Memory::linear(kDataSegment, off);
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

void Bios::reset() {
    auto set8x8 = rom::set8x8();
    memory_.loadRom(Memory::linear(kRom8x8Segment, kRom8x8Offset),
                    set8x8.first(std::min<std::size_t>(set8x8.size(), 1024)));
    memory_.loadRom(Memory::linear(kVideoRomSegment, kRom8x14Offset), rom::set8x14());
    memory_.loadRom(Memory::linear(kVideoRomSegment, kRom8x16Offset), rom::set8x16());

    std::uint8_t* vec = memory_.raw() + kGraphicsFontVector * 4;
    vec[0] = std::uint8_t(kRom8x16Offset);
    vec[1] = std::uint8_t(kRom8x16Offset >> 8);
    vec[2] = std::uint8_t(kVideoRomSegment);
    vec[3] = std::uint8_t(kVideoRomSegment >> 8);

    setWord(kKeyHead, kKeyBufferStart);
    setWord(kKeyTail, kKeyBufferStart);
    setWord(0x0080, kKeyBufferStart); // buffer start and end, as the BIOS records them
    setWord(0x0082, kKeyBufferEnd);
}

bool Bios::typeKey(Key key) {
    std::uint16_t tail = word(kKeyTail);
    std::uint16_t next = std::uint16_t(tail + 2);
    if (next >= kKeyBufferEnd) next = kKeyBufferStart;
    if (next == word(kKeyHead)) return false; // full: the real BIOS beeps
    setWord(tail, std::uint16_t(key.ascii | (key.scan << 8)));
    setWord(kKeyTail, next);
    return true;
}

bool Bios::keyWaiting() const {
    return word(kKeyHead) != word(kKeyTail);
}

std::optional<Key> Bios::takeKey() {
    std::uint16_t head = word(kKeyHead);
    if (head == word(kKeyTail)) return std::nullopt;
    // A program may have left the pointers anywhere; keep them inside the ring.
    if (head < kKeyBufferStart || head >= kKeyBufferEnd) head = kKeyBufferStart;
    std::uint16_t w = word(head);
    std::uint16_t next = std::uint16_t(head + 2);
    if (next >= kKeyBufferEnd) next = kKeyBufferStart;
    setWord(kKeyHead, next);
    return Key{std::uint8_t(w), std::uint8_t(w >> 8)};
}

void Bios::beforeTickRead() {
    clock_.charge(clock_.cost().tickPoll);
    const std::uint32_t ticks = ticksAt(clock_.now());
    std::uint8_t* p = memory_.raw() + Memory::linear(kDataSegment, kTicks);
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(ticks >> (8 * i));
}

std::uint8_t Bios::pollTicksWhile(std::uint8_t seen) {
    const std::uint64_t before = clock_.cost().memoryAccess, after = clock_.cost().tickPoll;
    const std::uint64_t step = before + after;
    for (;;) {
        const std::uint64_t now = clock_.now();
        if (clock_.mode() == Clock::Mode::Virtual && step > 0 &&
            std::uint8_t(ticksAt(now)) == seen) {
            // A round reads the tick at its end; those ending before the next tick read `seen`.
            const std::uint64_t boundary = (now / kTickNs + 1) * kTickNs;
            const std::uint64_t idle = (boundary - now - 1) / step;
            if (clock_.repeat(idle, before, after) < idle) continue;
        }
        const std::uint8_t v = memory_.read8(kDataSegment, kTicks);
        if (v != seen) return v;
    }
}

void Bios::afterKeyPointerWrite() {
    lastPointerWrite_ = clock_.now();
}

void Bios::int10(Regs& r) {
    clock_.advance(clock_.cost().statement / 4);
    switch (r.ax) {
    case 0x1001:
        vga_.setOverscan(r.bh());
        return;
    case 0x1010:
        clock_.charge(clock_.cost().dacWrite);
        vga_.setDac(r.bx, r.dh(), r.ch(), r.cl());
        return;
    case 0x1012: {
        std::uint16_t off = r.dx;
        for (std::uint16_t i = 0; i < r.cx; ++i) {
            std::uint8_t red = memory_.read8(r.es, off++);
            std::uint8_t green = memory_.read8(r.es, off++);
            std::uint8_t blue = memory_.read8(r.es, off++);
            clock_.charge(clock_.cost().dacWrite);
            vga_.setDac(r.bx + i, red, green, blue);
        }
        return;
    }
    case 0x1017: {
        std::uint16_t off = r.dx;
        for (std::uint16_t i = 0; i < r.cx; ++i) {
            const auto& e = vga_.dac(r.bx + i);
            clock_.charge(clock_.cost().dacWrite);
            for (std::uint8_t c : e) memory_.write8(r.es, off++, c);
        }
        return;
    }
    case 0x1130: {
        if (r.bh() == 1) {
            const std::uint8_t* vec = memory_.raw() + kGraphicsFontVector * 4;
            r.bp = std::uint16_t(vec[0] | (vec[1] << 8));
            r.es = std::uint16_t(vec[2] | (vec[3] << 8));
            r.cx = 16;
        } else if (r.bh() == 2) {
            r.es = kVideoRomSegment;
            r.bp = kRom8x14Offset;
            r.cx = 14;
        } else if (r.bh() == 3) {
            r.es = kRom8x8Segment;
            r.bp = kRom8x8Offset;
            r.cx = 8;
        }
        r.setDl(vga_.mode() == Vga::Mode::Graphics640x480 ? 29 : 24);
        return;
    }
    default:
        return;
    }
}

} // namespace zk
