#include "picture/fade.h"

#include <cmath>

#include "picture/adapter.h"
#include "picture/bit_copy.h"
#include "picture/loop_cost.h"
#include "picture/vgx_format.h"

namespace zk {

namespace {

constexpr float kStepsToTarget = 64.0f;

float readSingle(Memory& memory, std::uint16_t seg, std::uint16_t index) {
    const auto off = std::uint16_t(4 * index);
    const std::uint32_t lo = memory.read16(seg, off);
    const std::uint32_t hi = memory.read16(seg, std::uint16_t(off + 2));
    return bitCopy<float>(lo | (hi << 16));
}

void writeSingle(Memory& memory, std::uint16_t seg, std::uint16_t index, float value) {
    const auto off = std::uint16_t(4 * index);
    const auto bits = bitCopy<std::uint32_t>(value);
    memory.write16(seg, off, std::uint16_t(bits));
    memory.write16(seg, std::uint16_t(off + 2), std::uint16_t(bits >> 16));
}

} // namespace

void Fade(Machine& m, const FadeBuffers& f, std::uint16_t fromSeg, std::uint16_t toSeg, int steps) {
    Memory& memory = m.memory;
    const std::uint64_t pass = fadeByteCost(m.clock);
    // A fade out subtracts (from - to) / 64 a step: the same bytes as adding its negation.
    for (std::uint16_t i = 0; i < vgx::kPaletteBytes; ++i) {
        const float from = memory.read8(fromSeg, i);
        const float to = memory.read8(toSeg, i);
        writeSingle(memory, f.current, i, from);
        writeSingle(memory, f.step, i, (to - from) / kStepsToTarget);
        m.clock.advance(pass);
    }
    for (int k = 0; k < steps; ++k) {
        for (std::uint16_t i = 0; i < vgx::kPaletteBytes; ++i) {
            const float value = readSingle(memory, f.current, i) + readSingle(memory, f.step, i);
            writeSingle(memory, f.current, i, value);
            memory.write8(f.work, i, std::uint8_t(std::floor(value)));
            m.clock.charge(pass);
        }
        adapter::writeDac(m, 0, 16, f.work, 0);
    }
}

} // namespace zk
