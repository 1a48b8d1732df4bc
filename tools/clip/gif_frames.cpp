/*
 * Loads a whole GIF into memory and replays its images in order onto one RecordedFrame, so the
 * callback gets the accumulated screen and not just the rectangle an image changed. Frames are
 * checked as they are drawn: when a later one is refused, the callback has already run for those
 * before it.
 */
#include "clip/gif_frames.h"

#include <gif_lib.h>

#include <memory>

namespace zk::clip {

namespace {
struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
} // namespace

bool readGifFrames(const std::filesystem::path& path, const FrameSeen& seen, std::string& error,
                   std::string* comment) {
    int code = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &code));
    // When the open fails there is no gif object and the reason is in `code`; when the read fails
    // it is in gif->Error.
    if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
        const char* why = GifErrorString(gif ? gif->Error : code);
        error = path.string() + ": cannot read (" + (why ? why : "GIF error") + ")";
        return false;
    }
    const auto fail = [&](const char* why) {
        error = path.string() + ": " + why;
        return false;
    };
    if (gif->SWidth != RecordedFrame::kWidth || gif->SHeight > RecordedFrame::kRows)
        return fail("not a screen recording (the size)");
    RecordedFrame screen;
    screen.rows = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& frame = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        // For an image without a control block giflib fills in delay 0 and no transparent colour,
        // so every pixel is then drawn.
        DGifSavedExtensionToGCB(gif.get(), i, &gcb);
        const GifImageDesc& r = frame.ImageDesc;
        const ColorMapObject* map = r.ColorMap ? r.ColorMap : gif->SColorMap;
        // An image reaching outside the screen would make the index below write into the wrong row
        // or past the pixels.
        if (!map || map->ColorCount < 16 || r.Left < 0 || r.Top < 0 ||
            r.Left + r.Width > RecordedFrame::kWidth || r.Top + r.Height > screen.rows)
            return fail("not a screen recording (a frame's place or colours)");
        for (std::size_t c = 0; c < screen.palette.size(); ++c)
            screen.palette[c] = {map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue};
        for (int y = 0; y < r.Height; ++y)
            for (int x = 0; x < r.Width; ++x) {
                const GifByteType v = frame.RasterBits[y * r.Width + x];
                // Transparency is tested before the colour range: a transparent number 16 is
                // skipped and keeps the earlier pixel, while a visible 16 is refused.
                if (v == gcb.TransparentColor) continue;
                if (v > 15) return fail("not a screen recording (more than 16 colours)");
                screen.pixels[std::size_t((r.Top + y) * RecordedFrame::kWidth + r.Left + x)] = v;
            }
        seen(screen, gcb.DelayTime);
    }
    // The recorder writes its comment after the last frame.
    for (int e = 0; comment && e < gif->ExtensionBlockCount; ++e) {
        const ExtensionBlock& b = gif->ExtensionBlocks[e];
        if (b.Function == COMMENT_EXT_FUNC_CODE)
            comment->append(reinterpret_cast<const char*>(b.Bytes), std::size_t(b.ByteCount));
    }
    return true;
}

} // namespace zk::clip
