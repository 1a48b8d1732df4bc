#pragma once
#include <cstdint>

namespace zk {

struct ProgramState;

// The start column of frame i (pitch i) of the spreading title, kept about centred on
// column 324.
std::int16_t spreadTitleColumn(std::int16_t pitch);

// Keeps a copy of the four display planes in the picture cache when `freeBytes` (the far
// heap's largest free block) is above 153000 and all four buffers can be created; otherwise
// creates nothing and leaves the flag at 0.
void makePictureCache(ProgramState& s, std::int32_t freeBytes);

} // namespace zk
