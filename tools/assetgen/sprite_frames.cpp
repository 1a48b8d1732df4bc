#include "sprite_frames.h"

#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zk::assetgen {

namespace {

constexpr int kSize = 16;
constexpr double kTau = 2 * std::numbers::pi;

double phase(int k, int n) {
    return kTau * k / n;
}

} // namespace

font::Bitmap walkerFrame(int k, int n) {
    font::Bitmap b(kSize, kSize);
    Raster r(b);
    const double p = phase(k, n);
    const double swing = 0.6 * std::sin(p);
    const double bob = 0.6 * (1 - std::cos(2 * p)) / 2; // highest as the legs pass each other
    const double x = 7.5, hipY = 8.6 - bob;
    r.disc(x + 0.4, 2.3 - bob, 2.2);    // head
    r.line(x, 4.8 - bob, x, hipY, 2.8); // body
    for (int side : {1, -1}) {
        const double a = side * swing;
        // Thigh and shin: the knee bends while the leg swings forward.
        const double kneeX = x + 3.4 * std::sin(a), kneeY = hipY + 3.4 * std::cos(a);
        const double bend = std::max(0.0, side * std::cos(p)) * 0.8;
        const double footX = kneeX + 3.4 * std::sin(a - bend),
                     footY = kneeY + 3.4 * std::cos(a - bend);
        r.line(x, hipY, kneeX, kneeY, 2.2);
        r.line(kneeX, kneeY, footX, footY, 2.0);
        r.line(footX, footY, footX + 1.6, footY, 1.6);
        // Arms swing against the legs.
        const double arm = -a;
        r.line(x, 5.4 - bob, x + 4.4 * std::sin(arm), 5.4 - bob + 4.4 * std::cos(arm), 1.8);
    }
    return b;
}

font::Bitmap wheelFrame(int k, int n) {
    font::Bitmap b(kSize, kSize);
    Raster r(b);
    const double c = 7.5;
    r.ring(c, c, 6.6, 1.8);
    r.disc(c, c, 1.8);
    const double turn = (std::numbers::pi / 2) * k / n; // four spokes look alike after 90 degrees
    for (int s = 0; s < 4; ++s) {
        const double a = turn + s * std::numbers::pi / 2;
        r.line(c, c, c + 6.0 * std::cos(a), c + 6.0 * std::sin(a), 1.3);
    }
    // Knobs on the rim make the turning easy to follow.
    for (int s = 0; s < 4; ++s) {
        const double a = turn + (s + 0.5) * std::numbers::pi / 2;
        r.disc(c + 6.6 * std::cos(a), c + 6.6 * std::sin(a), 1.4);
    }
    return b;
}

font::Bitmap ballFrame(int k, int n) {
    font::Bitmap b(kSize, kSize);
    Raster r(b);
    const double t = 2.0 * k / n - 1.0; // -1 .. 1, touching the floor at the ends
    const double height = 7.0 * (1 - t * t);
    const bool squashed = k == 0;
    const double rx = squashed ? 4.8 : 3.8, ry = squashed ? 2.9 : 3.8;
    const double floorY = 15.0;
    r.ellipse(7.5, floorY - ry - height, rx, ry);
    r.disc(6.2, floorY - ry - height - ry * 0.35, 1.1, false); // highlight
    r.line(1.0, floorY + 0.5, 14.0, floorY + 0.5, 1.0);
    return b;
}

font::Bitmap globeFrame(int k, int n) {
    font::Bitmap b(kSize, kSize);
    Raster r(b);
    const double c = 7.5, radius = 7.0;
    // Continents as blobs on the sphere: (latitude, longitude, angular radius), radians.
    constexpr std::array<std::array<double, 3>, 10> land = {{
        {0.75, 0.2, 0.45},
        {0.2, 0.45, 0.42},
        {-0.35, 0.55, 0.38},
        {0.7, -1.7, 0.5},
        {0.15, -1.3, 0.3},
        {-0.45, -1.0, 0.35},
        {-0.4, 2.4, 0.32},
        {0.8, 1.9, 0.45},
        {0.35, 2.0, 0.35},
        {-0.2, 3.2, 0.25},
    }};
    constexpr double kMeridianStep = std::numbers::pi / 3;
    const double spin = phase(k, n);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double nx = (x + 0.5 - c) / radius, ny = (y + 0.5 - c) / radius;
            const double d2 = nx * nx + ny * ny;
            if (d2 >= 1.0) continue;
            const double nz = std::sqrt(1 - d2);
            const double lat = std::asin(-ny), lon = std::atan2(nx, nz) + spin;
            // Meridians keep the turning visible over the oceans.
            const double m = std::remainder(lon, kMeridianStep);
            if (std::abs(m) * std::cos(lat) * radius < 0.5 && nz > 0.25) {
                b.set(x, y);
                continue;
            }
            for (const auto& blob : land) {
                const double cosDist = std::sin(lat) * std::sin(blob[0]) +
                                       std::cos(lat) * std::cos(blob[0]) * std::cos(lon - blob[1]);
                if (cosDist > std::cos(blob[2])) {
                    b.set(x, y);
                    break;
                }
            }
        }
    r.ring(c, c, radius, 1.0);
    return b;
}

font::Bitmap starFrame(int k, int n) {
    font::Bitmap b(kSize, kSize);
    Raster r(b);
    // The upright and the slanting rays take turns to flare: a short loop played fast reads
    // as a sparkle, where anything with a slow phase of its own would strobe.
    const double flare = 0.5 * (1 + std::cos(phase(k, n)));
    const double c = 7.5;
    const double upright = 3.8 + 3.4 * flare, slant = 2.6 + 3.6 * (1 - flare);
    for (int s = 0; s < 4; ++s) {
        // Rays taper: broad at the heart, a pixel wide at the tip.
        const double a = s * std::numbers::pi / 2, d = a + std::numbers::pi / 4;
        r.line(c, c, c + upright * std::cos(a), c + upright * std::sin(a), 1.0);
        r.line(c, c, c + 0.45 * upright * std::cos(a), c + 0.45 * upright * std::sin(a), 2.2);
        r.line(c, c, c + slant * std::cos(d), c + slant * std::sin(d), 1.5);
    }
    r.disc(c, c, 1.4 + 0.8 * flare);
    return b;
}

} // namespace zk::assetgen
