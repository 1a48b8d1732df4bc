/*
 * Repeatable noise built in layers: lattice hashes whole-number points to fixed values, valueNoise
 * blends the four around a position, and fbm and ridged add up ever finer octaves of it. There is
 * no stored state, so equal arguments give equal results in whatever order pixels are computed.
 */
#include "noise.h"

#include <cmath>
#include <cstdint>

namespace zk::assetgen {

namespace {

double lattice(std::int64_t x, std::int64_t y, unsigned seed) {
    std::uint64_t h = std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^
                      std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^
                      std::uint64_t(seed) * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    // The top 53 bits fit a double exactly, so the result is at least 0 and below 1.
    return double(h >> 11) / double(1ull << 53);
}

// The slope is 0 at both ends, which keeps cell borders from showing as creases.
double smooth(double t) {
    return t * t * (3 - 2 * t);
}

} // namespace

double valueNoise(double x, double y, unsigned seed) {
    // floor, not truncation, keeps negative positions right: -0.25 lies in cell -1 at 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = std::int64_t(fx), iy = std::int64_t(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fbm(double x, double y, int octaves, unsigned seed) {
    double sum = 0, amplitude = 0.5, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x, y, seed + unsigned(i));
        total += amplitude;
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 9.7;
        amplitude *= 0.5;
    }
    // Dividing by the summed weights, 0.875 for three octaves, keeps the range at 0 to 1. With no
    // octaves this would be 0 / 0.
    return sum / total;
}

double ridged(double x, double y, int octaves, unsigned seed) {
    double sum = 0, amplitude = 0.5, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // The fold turns 0.5 into 1 and both extremes into 0, so sharp crests run where the noise
        // crosses one half.
        sum += amplitude * (1 - std::abs(2 * valueNoise(x, y, seed + unsigned(i)) - 1));
        total += amplitude;
        x = x * 2.07 + 5.3;
        y = y * 2.07 + 11.9;
        amplitude *= 0.5;
    }
    return sum / total;
}

} // namespace zk::assetgen
