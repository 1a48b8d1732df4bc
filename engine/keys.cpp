// The keyboard and timer helpers.
#include "engine/helpers.h"

namespace zk {

void FlushKeys(Engine& e) {
    // With interrupts off on the real machine; here nothing can interrupt the two stores.
    e.m.memory.write16(Bios::kDataSegment, Bios::kKeyHead, Bios::kKeyBufferStart);
    e.m.memory.write16(Bios::kDataSegment, Bios::kKeyTail, Bios::kKeyBufferStart);
}

void WaitTicks(Engine& e, std::int16_t ticks) {
    if (ticks <= 0) return;
    for (int i = 0; i < ticks; ++i) {
        e.m.waitPoint();
        const std::uint8_t first = e.m.memory.read8(Bios::kDataSegment, Bios::kTicks);
        e.m.bios.pollTicksWhile(first);
    }
}

} // namespace zk
