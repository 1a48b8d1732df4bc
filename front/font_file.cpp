/*
 * Recognises a font file's cell size from its header alone, and loads a font into a new far-heap
 * buffer.
 */
#include "front/font_file.h"

#include <array>
#include <fstream>

namespace zk {

namespace {
constexpr std::uint8_t kImageMark = 0xFD;
constexpr std::uint16_t kFont8x16Bytes = 4096, kFont16x24Bytes = 12800;
} // namespace

std::optional<FontCells> fontFileCells(const std::filesystem::path& path) {
    std::array<std::uint8_t, 7> header{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // A missing file or one shorter than seven bytes fails the read and ends here too.
    if (!in || header[0] != kImageMark) return std::nullopt;
    // Low byte first: 00h, 10h gives 1000h = 4096, an 8x16 font.
    const auto length = std::uint16_t(header[5] | header[6] << 8);
    if (length == kFont8x16Bytes) return FontCells::Cells8x16;
    if (length == kFont16x24Bytes) return FontCells::Cells16x24;
    return std::nullopt;
}

std::uint16_t loadFontImage(Machine& m, const std::string& name, FontCells cells) {
    const std::uint16_t seg = m.basic.dimFar(fontBufferBytes(cells));
    m.basic.defSeg(seg);
    m.basic.bload(name, 0);
    m.basic.defSeg();
    return seg;
}

} // namespace zk
