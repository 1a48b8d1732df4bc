#pragma once
#include <cstddef>
#include <cstdint>

#include "picture/direct_decode.h"

namespace zk::vgx {

// decodeDirect's way on processors with AVX-512 on 16-bit lanes, with the same contract. The
// markers of a stretch of words are listed first, all at once; the spans and runs between them
// are then copied and filled off that list, so that no step waits on the search for the end
// of the span before it, and most spans and runs take one 64-byte store each.
bool markerListAvailable();
DirectDecoded decodeByMarkerList(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                                 std::uint8_t* plane, std::uint32_t index);

} // namespace zk::vgx
