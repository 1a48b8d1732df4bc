/*
 * Far-memory helpers that pass their work to the machine's memory, and a minimum of two 32-bit
 * values.
 */
#include "picture/support.h"

namespace zk {

void FarCopy(Machine& m, std::uint16_t srcSeg, std::uint16_t srcOff, std::uint16_t dstSeg,
             std::uint16_t dstOff, std::uint16_t count) {
    m.memory.copy(srcSeg, srcOff, dstSeg, dstOff, count);
}

void FillWords(Machine& m, std::uint16_t seg, std::uint16_t off, std::uint16_t value,
               std::uint16_t count) {
    m.memory.fillWords(seg, off, value, count);
}

std::uint8_t FarPeek(Machine& m, std::uint16_t seg, std::uint16_t position) {
    // Position 1 is offset 0; position 0 wraps to offset FFFFh.
    return m.memory.read8(seg, std::uint16_t(position - 1));
}

void FarPoke(Machine& m, std::uint16_t seg, std::uint16_t position, std::int16_t value) {
    // Only the low byte is stored, so -1 writes FFh.
    m.memory.write8(seg, std::uint16_t(position - 1), std::uint8_t(value));
}

std::int32_t LongMin(std::int32_t a, std::int32_t b) {
    return a <= b ? a : b;
}

} // namespace zk
