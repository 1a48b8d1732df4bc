#include "host/image/gif_writer.h"

#include <cstdio>

namespace zk {

namespace {
// A table holds a power of two entries: the 16 colours, then kKeep and unused ones.
constexpr int kTableSize = GifLzw::kSymbols;
// The packed byte's size field of such a table: 2^(field + 1) entries.
constexpr std::uint8_t kTableSizeField = GifLzw::kMinCodeSize - 1;
constexpr std::uint8_t kHasTable = 0x80;
constexpr std::uint8_t kEightBitColour = 7 << 4; // the colour resolution field
constexpr std::uint8_t kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControl = 0xF9, kComment = 0xFE, kApplication = 0xFF;
// Graphic control: each frame stays under the next (disposal 1), kKeep is transparent.
constexpr std::uint8_t kLeaveInPlace = 1 << 2, kTransparent = 1;
// The logical screen's height sits at bytes 8-9, little-endian.
constexpr long kHeightAt = 8;

void putWord(std::vector<std::uint8_t>& out, int value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void putTable(std::vector<std::uint8_t>& out, const GifWriter::Palette& palette) {
    for (const Rgb8& c : palette) out.insert(out.end(), c.begin(), c.end());
    out.insert(out.end(), std::size_t(kTableSize - int(palette.size())) * 3, 0);
}

void putLoopForever(std::vector<std::uint8_t>& out) {
    static constexpr char kName[] = "NETSCAPE2.0";
    out.insert(out.end(), {kExtension, kApplication, std::uint8_t(sizeof kName - 1)});
    out.insert(out.end(), kName, kName + sizeof kName - 1);
    out.insert(out.end(), {3, 1, 0, 0, 0}); // sub-block 1: repeat count 0, for ever
}
} // namespace

bool GifWriter::fail(const std::string& why, std::string& error) {
    error = "cannot write (" + why + ")";
    abandon();
    return false;
}

bool GifWriter::flush(std::string& error) {
    file_.write(bytes_);
    bytes_.clear();
    return file_.failure().empty() || fail(file_.failure(), error);
}

bool GifWriter::open(const std::filesystem::path& dir, int width, int height, const Palette& global,
                     std::string& error) {
    abandon();
    std::string why;
    if (!file_.open(dir, why)) {
        error = "cannot create (" + why + ")";
        return false;
    }
    global_ = global;
    height_ = height;
    static constexpr char kSignature[] = "GIF89a";
    bytes_.assign(kSignature, kSignature + sizeof kSignature - 1);
    putWord(bytes_, width);
    putWord(bytes_, height);
    bytes_.insert(bytes_.end(), {std::uint8_t(kHasTable | kEightBitColour | kTableSizeField), 0,
                                 0}); // background 0, no aspect ratio
    putTable(bytes_, global);
    putLoopForever(bytes_);
    return flush(error);
}

bool GifWriter::addFrame(std::span<const std::uint8_t> pixels, Rect rect, const Palette& palette,
                         int delayCs, std::string& error) {
    bytes_.insert(bytes_.end(),
                  {kExtension, kGraphicControl, 4, std::uint8_t(kLeaveInPlace | kTransparent)});
    putWord(bytes_, delayCs);
    bytes_.insert(bytes_.end(), {kKeep, 0});
    bytes_.push_back(kImage);
    for (const int v : {rect.x, rect.y, rect.width, rect.height}) putWord(bytes_, v);
    // A frame in other colours than the first carries its own table.
    if (palette == global_) {
        bytes_.push_back(0);
    } else {
        bytes_.push_back(kHasTable | kTableSizeField);
        putTable(bytes_, palette);
    }
    bytes_.push_back(GifLzw::kMinCodeSize);
    appendSubBlocks(bytes_,
                    lzw_.encode(pixels.first(std::size_t(rect.width) * std::size_t(rect.height))));
    return flush(error);
}

bool GifWriter::close(const std::filesystem::path& path, int height, std::string& error,
                      const std::string& comment) {
    if (!comment.empty()) {
        bytes_.insert(bytes_.end(), {kExtension, kComment});
        appendSubBlocks(bytes_, std::span(reinterpret_cast<const std::uint8_t*>(comment.data()),
                                          comment.size()));
    }
    bytes_.push_back(kTrailer);
    if (!flush(error)) return false;
    if (height != height_) {
        const std::uint8_t bytes[2] = {std::uint8_t(height), std::uint8_t(height >> 8)};
        if (std::fseek(file_.stream(), kHeightAt, SEEK_SET) != 0 || !file_.write(bytes))
            return fail(file_.failure().empty() ? "seek failed" : file_.failure(), error);
    }
    std::string why;
    if (!file_.commit(path, why)) return fail(why, error);
    return true;
}

void GifWriter::abandon() {
    bytes_.clear();
    file_.abandon();
}

} // namespace zk
