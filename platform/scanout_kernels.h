#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace zk {

// The scan-out's inner loops over planar bytes (one word an offset, plane k in byte k, eight
// pixels with the leftmost in bit 7). Each has a portable form and vector forms; `Best` is the
// fastest this processor runs.
enum class ScanKernel { Best, Portable, Ssse3, Avx2 };
// Whether `kernel` runs here (Best and Portable always do).
bool scanKernelRuns(ScanKernel kernel);

// The colour numbers of `count` offsets' eight pixels each.
void planesToIndices(const std::uint32_t* planes, std::size_t count, std::uint8_t* out,
                     ScanKernel kernel = ScanKernel::Best);

// The same pixels as 32-bit words from a table by colour number; the table's words decide
// the byte order.
using ColourTable = std::array<std::uint32_t, 16>;
void planesToColours(const std::uint32_t* planes, std::size_t count, const ColourTable& table,
                     std::uint32_t* out, ScanKernel kernel = ScanKernel::Best);

} // namespace zk
