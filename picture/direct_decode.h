#pragma once
#include <cstddef>
#include <cstdint>

namespace zk::vgx {

struct DirectDecoded {
    std::size_t word;    // where decoding stopped in the block
    std::uint32_t index; // the next word of the plane
};

// Decodes literals and runs from words [from, end) of `bytes` into `plane` (a whole plane of
// words) from word `index` on, dropping words that pass the plane. Stops at `end`, at an
// end-of-plane marker or at a run marker that is the last word before `end`, leaving the
// marker unread. Words past the decoded ones may be written too, as scratch that the next
// literal or run overwrites: whole vector stores (16 to 64 bytes) keep the loop free of short
// copies.
DirectDecoded decodeDirect(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                           std::uint8_t* plane, std::uint32_t index);

// The way it takes where the processor has no marker list (marker_list.h): each span scanned
// for its end as it is copied.
DirectDecoded decodeByScanning(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                               std::uint8_t* plane, std::uint32_t index);

} // namespace zk::vgx
