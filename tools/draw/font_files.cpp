#include "tools/draw/font_files.h"

#include <array>
#include <cctype>
#include <fstream>

#include "platform/printable.h"
#include "tools/draw/commands.h"

namespace zk::draw {

namespace {

std::string lower(std::string s) {
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A memory image's header: FDh, segment, offset, length (words, little-endian).
constexpr std::uint8_t kImageMark = 0xFD;
constexpr std::size_t kHeaderBytes = 7;
constexpr std::uint16_t kFont8x16Bytes = 4096, kFont16x24Bytes = 12800;

} // namespace

std::uint16_t FontFiles::segment(const std::string& name) {
    const std::string key = lower(name);
    for (std::size_t i = 0; i < kFontFileNames.size(); ++i)
        if (key == lower(std::string(kFontFileNames[i]))) return s_.fontBuffer[i];
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    return loaded_[key] = load(name, key);
}

std::uint16_t FontFiles::load(const std::string& name, const std::string& key) {
    if (!endsWith(key, ".fnt"))
        throw BadLine("unknown font " + printable(name) + " (not a .FNT file)");
    const auto path = s_.m.dos.find(name);
    if (!path) {
        std::string dirs;
        for (const auto& dir : s_.m.dos.dataDirs()) {
            dirs += ' ';
            dirs += printable(dir.string());
        }
        throw BadLine("unknown font " + printable(name) + ": no such file in" + dirs);
    }
    // Only the header decides the buffer; the load itself reads what the header records.
    std::array<std::uint8_t, kHeaderBytes> header{};
    std::ifstream in(*path, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto length = std::uint16_t(header[5] | header[6] << 8);
    if (!in || header[0] != kImageMark || (length != kFont8x16Bytes && length != kFont16x24Bytes))
        throw BadLine(printable(name) + " is not an 8x16 or 16x24 font file");
    const std::uint16_t seg =
        s_.m.basic.dimFar(length == kFont8x16Bytes ? kFont8x16BufferBytes : kFont16x24BufferBytes);
    s_.m.basic.defSeg(seg);
    s_.m.basic.bload(name, 0);
    s_.m.basic.defSeg();
    return seg;
}

} // namespace zk::draw
