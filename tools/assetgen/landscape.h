#pragma once
#include "terrain.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zk::assetgen {

// An elevated view north over the landscape, 640x480.
struct Camera {
    double height = 1200;
    double horizon = 95; // screen row of the horizon
    double focal = 700;  // pixels per unit of x / z
    int width = 640;
    int screenHeight = 480;

    // Where a world point shows.
    double screenX(double x, double z) const { return width / 2.0 + focal * x / z; }
    double screenY(double y, double z) const { return horizon - focal * (y - height) / z; }
    // The world point at depth z that shows at screen position (sx, sy).
    double worldX(double sx, double z) const { return (sx - width / 2.0) * z / focal; }
    double worldY(double sy, double z) const { return height + (horizon - sy) * z / focal; }
};

struct Feature {
    double x, z;
};

// The ground point seen at screen position (sx, sy): the first depth where the terrain
// rises to the view ray.
Feature groundSeenAt(const Terrain& terrain, const Camera& camera, double sx, double sy);

using Rgb8 = std::array<std::uint8_t, 3>;

// Renders sky, terrain, lake and the hot springs at `springs` as 8-bit RGB. The sky is
// drawn in the colours of `skyRamp` (palette colours, zenith first, at least two), blended
// towards the horizon by an ordered pattern: a picture later diffused to that palette
// keeps it as it is, with neither stray dots nor sudden bands.
std::vector<std::uint8_t> renderLandscape(const Terrain& terrain, const Camera& camera,
                                          Feature springs, const std::vector<Rgb8>& skyRamp);

} // namespace zk::assetgen
