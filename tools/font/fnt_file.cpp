/*
 * Converts a cell font to and from the bytes of a memory-image file. The two directions mirror
 * each other in header, row byte order and trims, so a change of layout has to be made in both.
 * Encoding reports no errors, so the cell size must be one that isFntCellSize accepts; decoding
 * checks the mark, the length and the file size before it reads a glyph.
 */
#include "font/fnt_file.h"

namespace zk::font {

namespace {

constexpr std::uint8_t kMemoryImageMark = 0xFD;

// Low byte first: 12800, which is 3200h, is stored as 00 32.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t(v >> 8));
}

// Does no bounds check; decodeFnt tests the sizes before its reads.
std::uint16_t get16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

// The stored bytes of one glyph row, in file order.
void encodeRow(const Bitmap& g, int y, int width, std::vector<std::uint8_t>& out) {
    auto byteAt = [&](int x0) {
        std::uint8_t v = 0;
        for (int i = 0; i < 8; ++i)
            if (g.at(x0 + i, y)) v = std::uint8_t(v | 0x80 >> i);
        return v;
    };
    if (width == 8) {
        out.push_back(byteAt(0));
        return;
    }
    // Columns 8-15 go before 0-7, so a row with only its leftmost pixel set is stored as 00 80.
    out.push_back(byteAt(8));
    out.push_back(byteAt(0));
}

void decodeByte(Bitmap& g, int x0, int y, std::uint8_t v) {
    for (int i = 0; i < 8; ++i) g.set(x0 + i, y, (v >> (7 - i)) & 1);
}

} // namespace

bool isFntCellSize(int width, int height) {
    return (width == 8 && height == 16) || (width == 16 && height == 24);
}

std::vector<std::uint8_t> encodeFnt(const CellFont& font) {
    const bool big = font.width == 16;
    // 256 glyphs of 16 one-byte rows make 4096; 256 of 24 two-byte rows make 12288, and 256
    // two-byte trims bring that to 12800.
    const auto dataSize = big ? kFnt16x24DataSize : kFnt8x16DataSize;
    std::vector<std::uint8_t> out;
    out.reserve(kFntHeaderSize + dataSize);
    out.push_back(kMemoryImageMark);
    put16(out, 0); // segment and offset of the image; the loader is always given its own
    put16(out, 0);
    put16(out, std::uint16_t(dataSize));
    for (const auto& glyph : font.glyphs)
        for (int y = 0; y < font.height; ++y) encodeRow(glyph, y, font.width, out);
    if (big)
        for (auto t : font.trims) put16(out, std::uint16_t(t));
    return out;
}

std::optional<CellFont> decodeFnt(std::span<const std::uint8_t> file, std::string& error) {
    if (file.size() < kFntHeaderSize || file[0] != kMemoryImageMark) {
        error = "not a memory-image file (no FDh mark)";
        return std::nullopt;
    }
    // The length follows the one-byte mark and two 16-bit words, hence offset 5.
    const std::size_t length = get16(file, 5);
    if (length != kFnt8x16DataSize && length != kFnt16x24DataSize) {
        error =
            "data length " + std::to_string(length) + " is neither 4096 (8x16) nor 12800 (16x24)";
        return std::nullopt;
    }
    // Only a short file is refused; bytes after the recorded length are ignored.
    if (file.size() < kFntHeaderSize + length) {
        error = "file shorter than its recorded data length";
        return std::nullopt;
    }
    const auto data = file.subspan(kFntHeaderSize, length);
    const bool big = length == kFnt16x24DataSize;
    CellFont font = big ? CellFont::blank(16, 24) : CellFont::blank(8, 16);
    const std::size_t rowBytes = big ? 2 : 1;
    for (std::size_t c = 0; c < 256; ++c)
        for (int y = 0; y < font.height; ++y) {
            // In a 16x24 font, row 2 of code 65 is at (65 * 24 + 2) * 2 = 3124.
            const auto at = (c * std::size_t(font.height) + std::size_t(y)) * rowBytes;
            if (big) {
                decodeByte(font.glyphs[c], 8, y, data[at]);
                decodeByte(font.glyphs[c], 0, y, data[at + 1]);
            } else {
                decodeByte(font.glyphs[c], 0, y, data[at]);
            }
        }
    // The cast restores the sign: FFFFh reads back as -1.
    if (big)
        for (std::size_t c = 0; c < 256; ++c)
            font.trims[c] = std::int16_t(get16(data, kFnt16x24TrimsAt + 2 * c));
    return font;
}

} // namespace zk::font
