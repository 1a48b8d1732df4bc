#include "host/image/gif_writer.h"

#include <gif_lib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace zk {

namespace {
// A table holds a power of two entries: the 16 colours, then kKeep and unused ones.
constexpr int kTableSize = 32;

int writeToFile(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* file = static_cast<AtomicFile*>(gif->UserData);
    return file->write(std::span(bytes, std::size_t(count))) ? count : 0;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

ColourMap makeMap(const GifWriter::Palette& palette) {
    std::array<GifColorType, kTableSize> colours{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {palette[i][0], palette[i][1], palette[i][2]};
    return ColourMap(GifMakeMapObject(kTableSize, colours.data()));
}

bool putLoopForever(GifFileType* gif) {
    static const char kApplication[] = "NETSCAPE2.0";
    const GifByteType loop[3] = {1, 0, 0}; // sub-block 1: repeat count 0, for ever
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}
} // namespace

bool GifWriter::fail(const std::string& what, int code, std::string& error) {
    error = what;
    if (!file_.failure().empty()) {
        error = "cannot write (" + file_.failure() + ")"; // what giflib could not tell
    } else if (code != 0) {
        const char* why = GifErrorString(code);
        error += std::string(" (") + (why ? why : "GIF error") + ")";
    }
    abandon();
    return false;
}

bool GifWriter::open(const std::filesystem::path& dir, int width, int height, const Palette& global,
                     std::string& error) {
    abandon();
    std::string why;
    if (!file_.open(dir, why)) return fail("cannot create (" + why + ")", 0, error);
    int code = 0;
    gif_ = EGifOpen(&file_, writeToFile, &code);
    if (!gif_) return fail("cannot start", code, error);
    EGifSetGifVersion(gif_, true);
    global_ = global;
    height_ = height;
    ColourMap map = makeMap(global);
    if (!map || EGifPutScreenDesc(gif_, width, height, 8, 0, map.get()) != GIF_OK ||
        !putLoopForever(gif_))
        return fail("cannot write", gif_->Error, error);
    return true;
}

bool GifWriter::addFrame(std::span<const std::uint8_t> pixels, Rect rect, const Palette& palette,
                         int delayCs, std::string& error) {
    GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, delayCs, kKeep};
    GifByteType control[4];
    const std::size_t controlSize = EGifGCBToExtension(&gcb, control);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, int(controlSize), control) != GIF_OK)
        return fail("cannot write", gif_->Error, error);
    // A frame in other colours than the first carries its own table.
    ColourMap local = palette == global_ ? nullptr : makeMap(palette);
    if (EGifPutImageDesc(gif_, rect.x, rect.y, rect.width, rect.height, false, local.get()) !=
        GIF_OK)
        return fail("cannot write", gif_->Error, error);
    std::vector<GifPixelType> line(std::size_t(rect.width));
    for (int y = 0; y < rect.height; ++y) {
        // giflib masks the line in place, so it gets a copy.
        std::memcpy(line.data(), pixels.data() + std::size_t(y) * line.size(), line.size());
        if (EGifPutLine(gif_, line.data(), rect.width) != GIF_OK)
            return fail("cannot write", gif_->Error, error);
    }
    return true;
}

bool GifWriter::close(const std::filesystem::path& path, int height, std::string& error,
                      const std::string& comment) {
    if (!comment.empty() && EGifPutComment(gif_, comment.c_str()) != GIF_OK)
        return fail("cannot write", gif_->Error, error);
    int code = 0;
    const int closed = EGifCloseFile(gif_, &code);
    gif_ = nullptr;
    if (closed != GIF_OK) return fail("cannot finish", code, error);
    // The logical screen's height sits at bytes 8-9, little-endian; it is known only now.
    if (height != height_) {
        const std::uint8_t bytes[2] = {std::uint8_t(height), std::uint8_t(height >> 8)};
        if (std::fseek(file_.stream(), 8, SEEK_SET) != 0 || !file_.write(bytes))
            return fail("cannot write", 0, error);
    }
    std::string why;
    if (!file_.commit(path, why)) return fail("cannot write (" + why + ")", 0, error);
    return true;
}

void GifWriter::abandon() {
    if (gif_) EGifCloseFile(gif_, nullptr);
    gif_ = nullptr;
    file_.abandon();
}

} // namespace zk
