// zelkor-landscape: renders the demo's mountain picture as a true-colour PNG, with the
// 16-colour palette it is meant to be dithered to.
#include "cli/args.h"
#include "cli/file_io.h"
#include "imageio/rgb_png_writer.h"
#include "landscape.h"
#include "vgx/palette_file.h"
#include "vgx/picture.h"

#include <string>

namespace {

constexpr char kUsage[] = R"(Usage: zelkor-landscape -o OUT.png [--palette-out FILE]

Renders a 640x480 view over volcanic mountains: a great dome peak top centre-right, two
lesser peaks before it, a long ridge at the lower left, hot springs in the valley, a lake,
forest and a dark foreground. Writes a true-colour PNG; --palette-out writes the 16-colour
palette (zelkor-vgx --palette format) that suits it. Colour 12 is left for programs to set.

-o is also --out; -h or --help shows this, --version the version.
Exit status: 0 done, 1 failure, 2 bad arguments.
)";

using zk::assetgen::Camera;
using zk::assetgen::Mountain;

// Summits are placed by where they are to show on the screen, at a chosen depth.
Mountain summitAt(const Camera& c, double sx, double sy, double z, double rx, double rz,
                  double rugged) {
    return Mountain{c.worldX(sx, z), z, c.worldY(sy, z), rx, rz, rugged};
}

// Colours by number, picked for the picture and for the text that programs draw over it:
// 0-7 run from dark to light, 7 the pale haze between sky and snow, 9 a navy dark enough
// to stand out on the sky, 10 a pale gold and 13 a dark shade for labels, 14 the tan of
// sunlit rock, 15 snow. The sky runs 11, 7, 15 from the zenith down.
constexpr zk::vgx::Palette kPalette = {{
    {0, 0, 0},
    {5, 9, 20},
    {6, 18, 8},
    {14, 29, 12},
    {30, 19, 11},
    {24, 26, 36},
    {36, 36, 18},
    {44, 48, 55},
    {19, 19, 23},
    {6, 10, 40},
    {62, 56, 30},
    {36, 46, 62},
    {34, 0, 0},
    {17, 11, 23},
    {60, 44, 28},
    {63, 63, 63},
}};

} // namespace

int main(int argc, char** argv) {
    return zk::cli::run("zelkor-landscape", kUsage, argc, argv, [](zk::cli::Args& args) {
        std::string output, paletteOut;
        while (!args.done()) {
            const auto a = args.next("option");
            if (zk::cli::isOutputOption(a))
                output = args.value(a);
            else if (a == "--palette-out")
                paletteOut = args.value(a);
            else
                throw zk::cli::UnknownOption(a);
        }
        if (output.empty()) throw zk::cli::UsageError("-o is required");

        const Camera camera;
        std::vector<Mountain> mountains = {
            summitAt(camera, 410, 42, 6000, 1500, 1300, 0.35), // the great dome
            summitAt(camera, 486, 126, 3600, 520, 420, 0.45),  // east of the valley
            summitAt(camera, 300, 134, 3100, 430, 330, 0.55),  // before the dome's west flank
            summitAt(camera, 206, 226, 2000, 520, 330, 0.40),  // the long ridge, lower left
            summitAt(camera, 80, 60, 14000, 2600, 1800, 0.5),  // distant ranges
            summitAt(camera, 600, 70, 12000, 2200, 1500, 0.5),
            summitAt(camera, 10, 150, 3200, 700, 500, 0.5), // foothills at the left edge
        };
        const zk::assetgen::Lake lake{470, 1700, 330, 230, 585};
        const zk::assetgen::Terrain terrain(std::move(mountains), lake);
        const auto springs = zk::assetgen::groundSeenAt(terrain, camera, 370, 260);
        const std::vector<zk::assetgen::Rgb8> skyRamp = {zk::vgx::toRgb8(kPalette[11]),
                                                         zk::vgx::toRgb8(kPalette[7]),
                                                         zk::vgx::toRgb8(kPalette[15])};
        const auto rgb = zk::assetgen::renderLandscape(terrain, camera, springs, skyRamp);

        std::string error;
        if (!zk::img::writeRgbPng(output, camera.width, camera.screenHeight, rgb, error))
            throw zk::cli::Failure(error);
        if (!paletteOut.empty()) {
            const auto text = zk::vgx::formatPaletteText(kPalette);
            zk::cli::writeFile(paletteOut,
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        }
        return zk::cli::kExitOk;
    });
}
