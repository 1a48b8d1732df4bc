#pragma once
#include <cstddef>
#include <cstdint>

#include "picture/direct_decode.h"

namespace zk::vgx {

// decodeDirect's way on processors with AVX2, with the same contract: the markers of a stretch
// of words are found first, all at once, into a map of one bit a word, and the spans and runs
// between them are then walked off that map. No step waits on the scan of the words before
// it, and most spans and runs take one fixed pair of stores each.
bool markerMapAvailable();
DirectDecoded decodeByMarkerMap(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                                std::uint8_t* plane, std::uint32_t index);

} // namespace zk::vgx
