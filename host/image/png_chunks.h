#pragma once
// The pieces of a PNG file that its writers share: the signature, chunks with their CRCs,
// and four-bit rows.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zk::png {

using Bytes = std::vector<std::uint8_t>;

void appendSignature(Bytes& out);
void put16(Bytes& out, std::uint16_t v); // big-endian, as PNG stores numbers
void put32(Bytes& out, std::uint32_t v);

// Chunks are written in place: begin() leaves room for the length, end() patches it and
// appends the CRC once the data is there, so compressed data is never copied.
std::size_t beginChunk(Bytes& out, const char (&type)[5]);
void endChunk(Bytes& out, std::size_t start);

// Two pixels a byte, high nibble first, the last low nibble zero on odd widths; the values
// must be below 16.
void packRow(const std::uint8_t* src, std::size_t width, std::uint8_t* dst);

// The OR of all bytes, eight at a time: below 16 exactly when every one is.
std::uint8_t orOfAll(const std::uint8_t* data, std::size_t size);

} // namespace zk::png
