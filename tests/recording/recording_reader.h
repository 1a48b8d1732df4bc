// Plays a recording, GIF or animated PNG, frame by frame as a viewer shows it.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/apng_reader.h"
#include "gif_reader.h"

namespace zk::testing {

struct Played {
    int width = 0, height = 0;
    bool loopsForever = false;
    std::vector<int> delaysMs; // one per frame
    std::vector<Rgb> canvas;   // after the latest frame

    int totalMs() const {
        int sum = 0;
        for (int d : delaysMs) sum += d;
        return sum;
    }
};

using FrameSeen = std::function<void(const Played&)>;

// By the file's ending: .gif through giflib, .apng through the animation chunks.
inline std::optional<Played> playRecording(const std::filesystem::path& path, std::string& error,
                                           const FrameSeen& afterFrame = {}) {
    Played p;
    if (path.extension() == ".apng") {
        const std::string bytes = readAll(path);
        if (bytes.empty()) {
            error = path.string() + ": missing or empty";
            return std::nullopt;
        }
        const auto seen = [&](const PlayedApng& a) {
            p.width = a.width;
            p.height = a.height;
            p.delaysMs.push_back(a.delaysMs.back());
            p.canvas = a.canvas;
            if (afterFrame) afterFrame(p);
        };
        const PlayedApng a = playApng(Bytes(bytes.begin(), bytes.end()), seen);
        p.width = a.width;
        p.height = a.height;
        p.loopsForever = a.plays == 0;
        return p;
    }
    const auto seen = [&](const PlayedGif& g) {
        p.width = g.width;
        p.height = g.height;
        p.delaysMs.push_back(10 * g.delays.back());
        p.canvas = g.canvas;
        if (afterFrame) afterFrame(p);
    };
    const auto gif = playGif(path.string(), error, seen);
    if (!gif) return std::nullopt;
    p.width = gif->width;
    p.height = gif->height;
    p.loopsForever = gif->loopsForever;
    return p;
}

// The pictures a recording shows, one per frame, with consecutive repeats as one (an animated
// PNG gives a frame that changes nothing to the frame before), and the time they take.
struct Pictures {
    std::vector<std::vector<Rgb>> shown;
    int totalMs = 0;
};

inline std::optional<Pictures> picturesOf(const std::filesystem::path& path, std::string& error) {
    Pictures p;
    const auto played = playRecording(path, error, [&p](const Played& at) {
        if (p.shown.empty() || p.shown.back() != at.canvas) p.shown.push_back(at.canvas);
    });
    if (!played) return std::nullopt;
    p.totalMs = played->totalMs();
    return p;
}

// Empty when the picture is the shot's: its size and the colour of every pixel.
inline std::string pictureDiffers(const Played& played, const img::PngImage& shot) {
    if (played.width != shot.width || played.height != shot.height) return "size differs";
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (played.canvas[std::size_t(y * shot.width + x)] != shot.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
    return {};
}

} // namespace zk::testing
