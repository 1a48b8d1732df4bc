// Reads a recording back through giflib and lays its frames over one another, as a viewer
// shows them, to compare the last picture with a shot.
#pragma once
#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "imageio/png_reader.h"

namespace zk::testing {

inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct PlayedGif {
    int width = 0, height = 0;
    std::vector<int> delays; // hundredths, one per frame
    bool loopsForever = false;
    std::vector<img::Rgb> canvas;         // after the last frame
    std::vector<img::Rgb> lastPalette;    // the last frame's colour table
    std::vector<std::uint8_t> lastPixels; // the last frame's rectangle
    GifImageDesc lastRect{};
    int lastTransparent = -1;

    int total() const {
        int sum = 0;
        for (int d : delays) sum += d;
        return sum;
    }
};

// Plays the GIF frame by frame; `afterFrame`, when given, sees the canvas after each one.
inline std::optional<PlayedGif>
playGif(const std::string& path, std::string& error,
        const std::function<void(const PlayedGif&)>& afterFrame = {}) {
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (!gif) {
        error = path + ": " + GifErrorString(code);
        return std::nullopt;
    }
    std::optional<PlayedGif> out;
    if (DGifSlurp(gif) != GIF_OK) {
        error = path + ": " + GifErrorString(gif->Error);
    } else {
        PlayedGif p;
        p.width = gif->SWidth;
        p.height = gif->SHeight;
        p.canvas.assign(std::size_t(p.width * p.height), img::Rgb{});
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& frame = gif->SavedImages[i];
            GraphicsControlBlock gcb{};
            DGifSavedExtensionToGCB(gif, i, &gcb);
            p.delays.push_back(gcb.DelayTime);
            for (int e = 0; e < frame.ExtensionBlockCount; ++e) {
                const ExtensionBlock& b = frame.ExtensionBlocks[e];
                if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                    std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 &&
                    e + 1 < frame.ExtensionBlockCount) {
                    const ExtensionBlock& sub = frame.ExtensionBlocks[e + 1];
                    p.loopsForever = sub.ByteCount == 3 && sub.Bytes[0] == 1 && sub.Bytes[1] == 0 &&
                                     sub.Bytes[2] == 0;
                }
            }
            const ColorMapObject* map =
                frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
            const GifImageDesc& r = frame.ImageDesc;
            p.lastPalette.clear();
            for (int c = 0; c < map->ColorCount; ++c)
                p.lastPalette.push_back(
                    {map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue});
            for (int y = 0; y < r.Height; ++y)
                for (int x = 0; x < r.Width; ++x) {
                    const std::uint8_t v = frame.RasterBits[y * r.Width + x];
                    if (v == gcb.TransparentColor) continue;
                    p.canvas[std::size_t((r.Top + y) * p.width + r.Left + x)] = p.lastPalette[v];
                }
            p.lastRect = r;
            p.lastTransparent = gcb.TransparentColor;
            p.lastPixels.assign(frame.RasterBits, frame.RasterBits + r.Width * r.Height);
            if (afterFrame) afterFrame(p);
        }
        out = std::move(p);
    }
    DGifCloseFile(gif, nullptr);
    return out;
}

// Empty when the GIF's last picture is the shot: the same colour at every pixel of the
// shot, the last frame in the shot's palette and with its pixel values.
inline std::string lastFrameDiffers(const PlayedGif& gif, const img::PngImage& shot) {
    if (gif.width != shot.width || gif.height < shot.height) return "size differs";
    for (std::size_t i = 0; i < shot.palette.size() && i < 16; ++i)
        if (gif.lastPalette.at(i) != shot.palette[i])
            return "palette entry " + std::to_string(i) + " differs";
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (gif.canvas[std::size_t(y * gif.width + x)] != shot.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
    const GifImageDesc& r = gif.lastRect;
    for (int y = 0; y < r.Height && r.Top + y < shot.height; ++y)
        for (int x = 0; x < r.Width; ++x)
            if (const int v = gif.lastPixels[std::size_t(y * r.Width + x)];
                v != gif.lastTransparent &&
                v != shot.indices[std::size_t((r.Top + y) * shot.width + r.Left + x)])
                return "colour number at " + std::to_string(r.Left + x) + "," +
                       std::to_string(r.Top + y) + " differs";
    return {};
}

} // namespace zk::testing
