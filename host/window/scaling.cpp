#include "host/window/scaling.h"

#include <algorithm>

namespace zk {

namespace {
Rect centred(Size window, int w, int h) {
    return {(window.w - w) / 2, (window.h - h) / 2, w, h};
}

Size box43(Size area) {
    const int unit = std::max(1, std::min(area.w / 4, area.h / 3));
    return {unit * 4, unit * 3};
}
} // namespace

int wholeScale(Size area) {
    return std::max(0, std::min(area.w / kMonitor.w, area.h / kMonitor.h));
}

Rect pictureRect(Size window, ScaleMode mode) {
    const int n = wholeScale(window);
    if (mode == ScaleMode::Pixel && n >= 1) return centred(window, kMonitor.w * n, kMonitor.h * n);
    const Size box = box43(window);
    return centred(window, box.w, box.h);
}

Size defaultWindowSize(Size desktop) {
    // The height leaves room for a title bar and panels; 2x fits a 1280x1024 screen.
    const Size room{desktop.w, desktop.h * 15 / 16};
    const int n = wholeScale(room);
    if (n >= 1) return {kMonitor.w * n, kMonitor.h * n};
    return box43(room);
}

std::vector<Tap> axisTaps(int src, int dst) {
    std::vector<Tap> taps(std::size_t(std::max(dst, 0)));
    if (src <= 0 || dst <= 0) return taps;
    const std::int64_t p = std::max(1, dst / src);
    const std::int64_t big = std::int64_t(src) * p; // the prescaled length
    // Output pixel i's centre in prescaled pixels is ((2i + 1) * big - dst) / (2 * dst).
    for (int i = 0; i < dst; ++i) {
        const std::int64_t num = (2 * std::int64_t(i) + 1) * big - dst;
        const std::int64_t den = 2 * std::int64_t(dst);
        const std::int64_t k0 = num > 0 ? num / den : 0; // left of the first centre: clamp
        const std::int64_t frac = num > 0 ? num % den : 0;
        const std::int64_t k1 = std::min(k0 + 1, big - 1);
        Tap t;
        t.first = std::uint16_t(k0 / p);
        t.second = std::uint16_t(k1 / p);
        if (t.first != t.second) t.weight = std::uint16_t((frac * 256 + den / 2) / den);
        if (t.weight == 0) t.second = t.first;
        if (t.weight == 256) {
            t.first = t.second;
            t.weight = 0;
        }
        taps[std::size_t(i)] = t;
    }
    return taps;
}

} // namespace zk
