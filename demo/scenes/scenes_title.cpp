/*
 * Draws two title scenes. One widens the pitch of a line step by step around a fixed centre; the
 * other loads the picture, tries to cache its planes, saves the palette and puts the lettering on
 * top. The maker's name and the version title are drawn from the current font in the program
 * state, so the page sets that font before each of them; its other lines name their font in the
 * call.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "demo/scenes/closing.h"
#include "demo/scenes/scene_title.h"
#include "demo/scenes/scenes.h"
#include "demo/scenes/state.h"
#include "effects/effects.h"
#include "engine/helpers.h"
#include "engine/renderers.h"
#include "picture/palette.h"
#include "picture/plane_copy.h"
#include "picture/vgxload.h"

namespace zk {

namespace {

// A first filter only: four buffers of 38402 bytes take 153608, so a free count just above this
// can still end in a failed allocation.
constexpr std::int32_t kCacheThreshold = 153000;
constexpr std::uint32_t kCacheBufferBytes = 19201 * 2;

// Keeps the bits and changes only the type: segment 0xA000 becomes -24576.
std::int16_t seg16(std::uint16_t segment) {
    return std::int16_t(segment);
}

// The maker's name extruded from eight copies a pixel apart in colours 0-7, capped in 10.
void extrudedMaker(ProgramState& s) {
    constexpr std::string_view kMaker = "BRACKWOOD SOFTWARE";
    for (std::int16_t i = 0; i <= 7; ++i) {
        std::int16_t x = std::int16_t(80 + i), y = std::int16_t(100 + i);
        SmoothFont(s.effects, kMaker, x, y, 26, 0, i);
    }
    std::int16_t x = 88, y = 108;
    SmoothFont(s.effects, kMaker, x, y, 26, 0, 10);
}

// The version title, two colour-0 copies three pixels down and right of two colour-12 ones.
void versionTitle(ProgramState& s) {
    struct Copy {
        std::int16_t x, y, clr;
    };
    // Drawn in this order, so the colour-12 copies come last and lie over the colour-0 ones.
    constexpr Copy kCopies[] = {{60, 220, 0}, {60, 219, 0}, {57, 217, 12}, {57, 216, 12}};
    for (const Copy& c : kCopies) {
        std::int16_t x = c.x, y = c.y;
        BlockFont(s.effects, "ZELKOR 4.5", x, y, 54, 0, c.clr, 6, 5);
    }
}

void subtitle(ProgramState& s) {
    struct Copy {
        std::int16_t col, row, clr;
    };
    constexpr Copy kCopies[] = {{4, 347, 0}, {4, 348, 0}, {2, 349, 14}, {2, 350, 9}};
    for (const Copy& c : kCopies) {
        std::int16_t col = c.col, row = c.row;
        ZK8x16WSP(s.engine, seg16(s.font(FontFile::Caps)), 0,
                  "QuickBASIC & Assembly Graphic Fonts!", col, row, 21, 0, c.clr);
    }
}

} // namespace

// Moves the start left by half of pitch times 33 characters, which keeps the line centred near
// column 324. Pitch 2 gives 324 - 33 = 291; pitch 15 gives 76.5, rounded to the even 76.
std::int16_t spreadTitleColumn(std::int16_t pitch) {
    constexpr float kLength = 33.0f;
    return roundHalfEven(324.0f - float(pitch) * kLength / 2.0f);
}

void makePictureCache(ProgramState& s, std::int32_t freeBytes) {
    if (freeBytes <= kCacheThreshold) return;
    Basic& b = s.m.basic;
    std::array<std::optional<std::uint16_t>, 4> made;
    for (auto& buffer : made) buffer = b.tryDimFar(kCacheBufferBytes);
    if (!std::all_of(made.begin(), made.end(), [](const auto& seg) { return seg.has_value(); })) {
        // One buffer short: give back the others, so no memory is held for nothing.
        for (const auto& buffer : made)
            if (buffer) b.erase(*buffer);
        return;
    }
    // Segments and flag are stored only once all four buffers exist, so a failed attempt leaves
    // the state as it was.
    for (std::size_t k = 0; k < made.size(); ++k) s.pictureCache[k] = *made[k];
    PlaneCopy(s.m, s.pictureCache, 1);
    s.pictureCacheFlag = -1;
}

void SceneSpreadTitle(ProgramState& s) {
    constexpr std::string_view kTitle = "YOU COULD DO ALL KINDS OF TRICKS!";
    s.m.basic.palette(4, 40);
    // Draws in whatever font was left current before this scene.
    const FontSource& f = s.fonts.current;
    for (std::int16_t i = 1; i <= 15; ++i) {
        // The box is redrawn ahead of the text at every step, since each pitch puts the letters at
        // new columns.
        LogicBox(s.engine, 0, 60, 400, 580, 414, 7);
        const std::int16_t x = spreadTitleColumn(i);
        std::int16_t col = x, row = 400;
        ZK8x16(s.engine, f.seg, f.off, kTitle, col, row, i, 0, 0);
        std::int16_t col2 = std::int16_t(x + 1), row2 = 401;
        ZK8x16(s.engine, f.seg, f.off, kTitle, col2, row2, i, 0, 4);
        WaitTicks(s.engine, 1);
    }
    Pause(s);
}

void SceneTitlePage(ProgramState& s) {
    Basic& b = s.m.basic;
    b.cls();
    SetBorder(s.engine, 0);
    VGXLOAD(s.m, kPictureName, 1);
    b.palette(12, 34);
    b.palette(14, RGBColor(60, 44, 28));
    // Has to come between the picture load and the first lettering, so that the cached planes hold
    // the picture alone.
    makePictureCache(s, b.fre());
    // Saved after the changes to colours 12 and 14, so that the buffer includes them.
    SavePalette(s.m, s.paletteBuffer, 0);

    s.fonts.current = {seg16(s.font(FontFile::Delux)), 0};
    extrudedMaker(s);
    std::int16_t col = 230, row = 168;
    ZK8x16WP(s.engine, seg16(s.font(FontFile::Bold)), 0, "presents...", col, row, 24, 0, 10);

    s.fonts.current.seg = seg16(s.font(FontFile::Thin2));
    versionTitle(s);
    subtitle(s);
    std::int16_t col2 = 171, row2 = 411;
    ZK8x16P(s.engine, seg16(s.font(FontFile::Thin2)), 0, "Now with Proportional Spacing!", col2,
            row2, 12, 0, 0);
    std::int16_t col3 = 170, row3 = 410;
    ZK8x16P(s.engine, seg16(s.font(FontFile::Thin2)), 0, "Now with Proportional Spacing!", col3,
            row3, 12, 0, 15);
    Pause(s);
}

} // namespace zk
