#pragma once
#include <cstdint>
#include <vector>

namespace zk {

// How the monitor's picture is fitted into a window.
enum class ScaleMode {
    Pixel, // each display pixel an N x N block, N whole
    Sharp, // the 4:3 box filled: whole-number prescale, then linear filtering
};

struct Size {
    int w = 0;
    int h = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const Rect&) const = default;
};

// The monitor is 640x480 at 4:3 whatever the mode shows (text mode's 400 rows are taller).
inline constexpr Size kMonitor{640, 480};

// Largest whole N with kMonitor * N inside `area`; 0 when even 1x does not fit.
int wholeScale(Size area);
// Where the monitor's picture goes in a window, centred, the rest border: at Pixel
// kMonitor * N, otherwise (or in a window below 1x) the largest 4:3 box. Text mode keeps
// the same box, as a monitor does across a mode switch; only its rows are resampled.
Rect pictureRect(Size window, ScaleMode mode);
// The window a viewer gets first: the largest whole multiple of kMonitor as wide as the
// desktop at most and within 15/16 of its height, or a 4:3 box there when 1x is too big.
Size defaultWindowSize(Size desktop);

// One output pixel along an axis: a blend of two source pixels, `weight`/256 of the second.
struct Tap {
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::uint16_t weight = 0;
    bool operator==(const Tap&) const = default;
};
// Maps `dst` output pixels onto `src` source pixels: the source is first enlarged by the
// largest whole factor that does not overshoot (nearest), then filtered linearly to `dst`.
// At a whole multiple every tap is a plain copy (weight 0).
std::vector<Tap> axisTaps(int src, int dst);

} // namespace zk
