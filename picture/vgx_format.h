#pragma once
#include <cstddef>
#include <cstdint>

// The picture file: 48 palette bytes (16 x red, green, blue, 6-bit DAC values), then one
// stream of little-endian words holding planes 0-3, each closed by an end-of-plane marker.
namespace zk::vgx {

inline constexpr std::size_t kPaletteBytes = 48;
inline constexpr int kPlanes = 4;
inline constexpr std::uint32_t kPlaneWords = 19200; // 480 rows of 40 words
inline constexpr std::uint32_t kPlaneBytes = 2 * kPlaneWords;
// The loader reads the stream in blocks of this many bytes.
inline constexpr std::uint32_t kBlockBytes = 16384;

inline constexpr std::uint16_t kZeroRun = 0x3E89;    // then a count: that many 0000h words
inline constexpr std::uint16_t kOnesRun = 0x3E88;    // then a count: that many FFFFh words
inline constexpr std::uint16_t kEndOfPlane = 0x270F; // the rest of the plane is 0000h

constexpr bool isMarker(std::uint16_t word) {
    return word == kZeroRun || word == kOnesRun || word == kEndOfPlane;
}

} // namespace zk::vgx
