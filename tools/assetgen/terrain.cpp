#include "terrain.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

namespace zk::assetgen {

namespace {

constexpr unsigned kGroundSeed = 11, kGullySeed = 23, kSnowSeed = 37;

double basin(const Lake& l, double x, double z) {
    const double dx = (x - l.x) / l.radiusX, dz = (z - l.z) / l.radiusZ;
    return dx * dx + dz * dz;
}

} // namespace

Terrain::Terrain(std::vector<Mountain> mountains, Lake lake)
    : mountains_(std::move(mountains)), lake_(lake) {
    // Each mountain's own height is what its summit still lacks over the ground and the
    // skirts of its neighbours; a few rounds settle it.
    for (int round = 0; round < 6; ++round)
        for (auto& m : mountains_) m.height += m.top - height(m.x, m.z);
}

double Terrain::ground(double x, double z) const {
    double h = 650 + 170 * (fbm(x / 1300, z / 1300, 5, kGroundSeed) - 0.5) +
               60 * (ridged(x / 420, z / 420, 3, kGroundSeed + 7) - 0.5);
    // Far off, the ground rises into ranges along the horizon.
    const double far = std::clamp((z - 7000) / 5000, 0.0, 1.0);
    h += far * far * 700 * ridged(x / 2200, z / 2200, 5, kGroundSeed + 13);
    h -= 150 * std::exp(-basin(lake_, x, z) * 1.4);
    return h;
}

double Terrain::mountainsAt(double x, double z) const {
    double sum = 0;
    for (const auto& m : mountains_) {
        const double dx = (x - m.x) / m.radiusX, dz = (z - m.z) / m.radiusZ;
        const double t2 = dx * dx + dz * dz;
        if (t2 > 9) continue;
        const double t = std::sqrt(t2);
        // Spurs and gullies run down from the summit and deepen away from it, so the
        // summit stays where it was put.
        const double angle = std::atan2(dz, dx);
        const double spurs = ridged(std::cos(angle) * 2.6 + m.x / 997,
                                    std::sin(angle) * 2.6 + t * 1.7, 3, kGullySeed);
        const double gully = ridged(x / 170, z / 170, 3, kGullySeed + 5);
        const double shape = std::exp(-t2 * 1.9) * (0.7 + 0.3 * std::exp(-t * 2.5));
        const double cut =
            m.rugged * std::min(t * 1.5, 1.0) * (0.7 * (spurs - 0.5) + 0.4 * (gully - 0.5));
        sum += m.height * shape * (1 + cut);
    }
    return sum;
}

bool Terrain::inLakeBasin(double x, double z) const {
    return basin(lake_, x, z) < 1.0;
}

double Terrain::height(double x, double z) const {
    return ground(x, z) + mountainsAt(x, z);
}

double Terrain::snowLine(double x, double z) const {
    return 1380 + 140 * (fbm(x / 500, z / 500, 3, kSnowSeed) - 0.5);
}

} // namespace zk::assetgen
