/*
 * Declares helpers that work on memory, display and keys through the Engine passed in.
 */
#pragma once
#include <cstdint>

#include "engine/engine.h"

namespace zk {

std::int16_t PeekWord(Engine& e, std::int16_t segment, std::int16_t offset);
// Corners are inclusive, and row y1 is drawn even if y2 lies above it.
void LogicBox(Engine& e, std::int16_t op, std::int16_t x1, std::int16_t y1, std::int16_t x2,
              std::int16_t y2, std::int16_t clr);
void SetBorder(Engine& e, std::int16_t clr);
std::int16_t DoubleBits(Engine& e, std::int16_t bits);

void FlushKeys(Engine& e);
void WaitTicks(Engine& e, std::int16_t ticks);

} // namespace zk
