/*
 * Draws a terrain as a picture by walking each screen column from near to far and painting the
 * ground that rises above what is already drawn. Each newly visible strip is coloured by
 * shadeGround and then dimmed or hazed by atmosphere. Rows no ground reaches become dithered sky
 * in a second pass, which also lays steam over the ground pixels. groundSeenAt takes the same
 * depth steps over the same surface, so a point it finds can be handed to renderLandscape as the
 * springs.
 */
#include "landscape.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

namespace zk::assetgen {

namespace {

// Channels nominally run from 0 to 1, but the operators don't clamp; renderLandscape does that
// when it converts to bytes.
struct Colour {
    double r, g, b;
    Colour operator*(double k) const { return {r * k, g * k, b * k}; }
    Colour operator+(const Colour& o) const { return {r + o.r, g + o.g, b + o.b}; }
};

Colour mix(const Colour& a, const Colour& b, double t) {
    return a * (1 - t) + b * t;
}

constexpr double kNear = 250, kFar = 40000;
// fbm uses seed, seed + 1 and so on for its octaves, so the seeds are spaced to keep the patterns
// from sharing a layer. The clearings use kTreeSeed + 3 with four octaves, 66 to 69.
constexpr unsigned kRockSeed = 51, kTreeSeed = 63, kRippleSeed = 77, kSteamSeed = 89;

const Colour kSkyLow{0.80, 0.85, 0.94}, kHaze{0.66, 0.72, 0.86};
const Colour kSnowLit{0.98, 0.98, 1.0}, kSnowShade{0.60, 0.66, 0.84};
const Colour kForest{0.10, 0.27, 0.10}, kMeadow{0.50, 0.52, 0.24};
const Colour kRockRed{0.56, 0.38, 0.26}, kRockGrey{0.52, 0.51, 0.52};
const Colour kDeepWater{0.07, 0.14, 0.36}, kSulphur{0.93, 0.88, 0.60}, kMud{0.72, 0.46, 0.24};

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// The height the view ray needs at depth z to reach screen row sy.
double rayHeight(const Camera& c, double sy, double z) {
    return c.worldY(sy, z);
}

double surface(const Terrain& t, double x, double z) {
    return t.underWater(x, z) ? t.lake().level : t.height(x, z);
}

// Steps are 1 up to depth 400 and a 400th of the depth beyond. With the default camera, level
// ground in the picture lies at most 385 rows below the horizon, so from there on a step moves it
// by less than one row.
double nextDepth(double z) {
    return z + std::max(1.0, z * 0.0025);
}

// How far down the sky ramp row sy lies: 0 at the zenith colour, growing faster towards
// the horizon, where it reaches `end`.
double skyPosition(const Camera& c, double sy, double end) {
    const double t = clamp01((sy - 6) / (c.horizon + 30 - 6));
    return end * t * t;
}

// A 4x4 ordered-dither threshold in (0, 1).
double bayer(int x, int y) {
    static constexpr int kMatrix[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The thresholds run from 1/32 to 31/32 in equal steps, so a fraction of 0 never picks the
    // next colour.
    return (kMatrix[y & 3][x & 3] + 0.5) / 16;
}

// With three ramp colours and the horizon at 95, row 65 gives t = 0.5 and p = 1.5 * 0.25 = 0.375.
// Six of the 16 thresholds lie below that, so 6 pixels in 16 take the second colour.
Rgb8 skyPixel(const Camera& c, int col, int row, const std::vector<Rgb8>& ramp) {
    // Half way from the last-but-one colour to the last at the horizon: the haze there.
    const double p = skyPosition(c, row + 0.5, double(ramp.size()) - 1.5);
    const auto i = std::size_t(p);
    const bool next = p - double(i) > bayer(col, row) && i + 1 < ramp.size();
    return ramp[next ? i + 1 : i];
}

Colour shadeGround(const Terrain& t, double x, double z, Feature springs) {
    if (t.underWater(x, z)) {
        // Wind ripples: streaks that reflect more of the sky.
        const double ripple = fbm(x / 60, z / 9, 3, kRippleSeed);
        return mix(kDeepWater, kSkyLow, 0.22 + 0.35 * ripple * ripple);
    }
    const double e = 4, h = t.height(x, z);
    // Central differences give the slope along x and z, and (-dx, 1, -dz) scaled to length 1 is
    // the surface normal.
    const double dx = (t.height(x + e, z) - t.height(x - e, z)) / (2 * e);
    const double dz = (t.height(x, z + e) - t.height(x, z - e)) / (2 * e);
    const double len = std::sqrt(dx * dx + 1 + dz * dz);
    const double nx = -dx / len, ny = 1 / len, nz = -dz / len;
    // Afternoon sun from the left, a little behind the viewer.
    const double lx = -0.72, ly = 0.52, lz = -0.46;
    const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
    // 0 on level ground and towards 1 on a cliff; a 45 degree slope gives about 0.29.
    const double slope = 1 - ny;
    // Level ground has diffuse 0.52 and so light of about 0.74; faces turned from the sun keep
    // 0.30.
    const double light = 0.30 + 0.85 * diffuse;

    Colour c;
    const double rockMix = fbm(x / 180, z / 180, 3, kRockSeed);
    const Colour rock = mix(kRockGrey, kRockRed, clamp01(rockMix * 1.6 - 0.3));
    const double treeLine = 890 + 170 * (rockMix - 0.5);
    // The order of the cases matters: snow wins over rock above the snow line, except on faces too
    // steep to hold it, which fall through to bare rock.
    if (h > t.snowLine(x, z) && slope < 0.7) {
        c = mix(kSnowShade, kSnowLit, clamp01(diffuse * 1.4));
    } else if (h > treeLine || slope > 0.55) {
        c = rock * light;
    } else if (const double clearing = fbm(x / 130, z / 130, 4, kTreeSeed + 3);
               slope < 0.10 && clearing > 0.68) {
        // Clearings: meadow fading into the trees at their edges.
        c = mix(kMeadow, kForest, clamp01((0.74 - clearing) * 12)) * light;
    } else {
        // Crowns of trees as a fine mottle.
        const double trees = fbm(x / 9, z / 9, 2, kTreeSeed);
        c = kForest * (light * (0.55 + 0.9 * trees));
        const double edge = clamp01((h - (treeLine - 90)) / 90); // thinning towards the rock
        c = mix(c, rock * light, edge * 0.6);
    }
    // Distance from the springs in units of their 70 unit radius. The tint goes over whatever land
    // colour was chosen; water has returned earlier.
    const double d = std::hypot(x - springs.x, z - springs.z) / 70;
    if (d < 1) {
        // The mud ring is strongest at d = 0.8 and gone a sixth of the radius to either side.
        // Sulphur is at full strength up to d = 0.375.
        const double rim = clamp01(1 - std::abs(d - 0.8) * 6);
        c = mix(mix(c, kSulphur * (0.6 + 0.4 * light), clamp01((1 - d) * 1.6)), kMud, rim * 0.6);
    }
    return c;
}

Colour atmosphere(const Colour& c, double z) {
    // No haze up to depth 900, about 70% at 16900, and full haze just before kFar, where the clamp
    // takes hold.
    const double haze = 1 - std::exp(-std::max(0.0, z - 900) / 16000);
    const Colour hazed = mix(c, kHaze, clamp01(haze * 1.1));
    // The near ground lies in the shade of the clouds, a dark foot for the picture.
    const double shade = clamp01((z - 1050) / 600);
    return hazed * (0.40 + 0.60 * shade);
}

// A thin plume of steam over the springs.
double steam(double px, double py, double sx, double sy) {
    const double up = sy - py;
    if (up < 0 || up > 30) return 0;
    // The plume sways sideways as it rises, and its half-width grows from 1.5 to 6.9 pixels over
    // 30 rows.
    const double centre = sx - 1 + 3.5 * std::sin(up / 7);
    const double width = 1.5 + up * 0.18;
    const double across = 1 - std::abs(px - centre) / width;
    if (across <= 0) return 0;
    return 0.75 * (1 - up / 30) * across * (0.5 + fbm(px / 3, py / 3, 2, kSteamSeed));
}

} // namespace

Feature groundSeenAt(const Terrain& terrain, const Camera& camera, double sx, double sy) {
    for (double z = kNear; z < kFar; z = nextDepth(z)) {
        const double x = camera.worldX(sx, z);
        if (surface(terrain, x, z) >= rayHeight(camera, sy, z)) return {x, z};
    }
    // A ray that meets no ground still yields a point, at the far limit.
    return {camera.worldX(sx, kFar), kFar};
}

std::vector<std::uint8_t> renderLandscape(const Terrain& t, const Camera& cam, Feature springs,
                                          const std::vector<Rgb8>& skyRamp) {
    const int w = cam.width, h = cam.screenHeight;
    std::vector<Colour> image(std::size_t(w) * std::size_t(h));
    std::vector<bool> isSky(image.size());
    for (int col = 0; col < w; ++col) {
        const double sx = col + 0.5;
        // Going from near to far, ground can only show above what is drawn, so one row number per
        // column settles what is hidden.
        int lowestFree = h; // rows below are drawn
        for (double z = kNear; z < kFar && lowestFree > 0; z = nextDepth(z)) {
            const double x = cam.worldX(sx, z);
            const double top = cam.screenY(surface(t, x, z), z);
            // A pixel belongs to the ground when its centre is at or below the top edge: 200.3
            // starts at row 200, 200.6 at row 201.
            const int firstRow = std::max(0, int(std::ceil(top - 0.5)));
            // Hidden ground is dropped here, before the costly shading.
            if (firstRow >= lowestFree) continue;
            const Colour c = atmosphere(shadeGround(t, x, z, springs), z);
            for (int row = firstRow; row < lowestFree; ++row)
                image[std::size_t(row) * std::size_t(w) + std::size_t(col)] = c;
            lowestFree = firstRow;
        }
        for (int row = 0; row < lowestFree; ++row)
            isSky[std::size_t(row) * std::size_t(w) + std::size_t(col)] = true;
    }
    const double springX = cam.screenX(springs.x, springs.z),
                 springY = cam.screenY(t.height(springs.x, springs.z), springs.z);
    std::vector<std::uint8_t> rgb(image.size() * 3);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const auto i = std::size_t(row) * std::size_t(w) + std::size_t(col);
            // Sky pixels skip the steam and the rounding, so they keep the exact bytes of the
            // ramp.
            if (isSky[i]) {
                const auto px = skyPixel(cam, col, row, skyRamp);
                std::copy(px.begin(), px.end(), rgb.begin() + std::ptrdiff_t(3 * i));
                continue;
            }
            // The steam weight can come out slightly above 1, which makes mix overshoot; the
            // clamps below catch that.
            const Colour c = mix(image[i], Colour{0.92, 0.92, 0.94},
                                 steam(col + 0.5, row + 0.5, springX, springY));
            rgb[3 * i] = std::uint8_t(std::lround(255 * clamp01(c.r)));
            rgb[3 * i + 1] = std::uint8_t(std::lround(255 * clamp01(c.g)));
            rgb[3 * i + 2] = std::uint8_t(std::lround(255 * clamp01(c.b)));
        }
    return rgb;
}

} // namespace zk::assetgen
