/*
 * Derives proportional trims from the ink widths of a font's 256 glyphs, and works backwards from
 * existing trims to a target that yields them. Both directions share one formula, so a target that
 * is found reproduces the trims exactly.
 */
#include "font/trims.h"

#include "font/source_font.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zk::font {

namespace {

// Each glyph's ink width, 0 for a blank one.
std::array<int, 256> inkWidths(const CellFont& font) {
    std::array<int, 256> widths{};
    for (std::size_t c = 0; c < 256; ++c)
        if (const auto box = font.glyphs[c].inkBox()) widths[c] = box->width();
    return widths;
}

std::array<std::int16_t, 256> trimsOf(const std::array<int, 256>& inkWidths, int cellWidth,
                                      TrimTarget target) {
    std::array<std::int16_t, 256> trims{};
    for (std::size_t c = 0; c < 256; ++c) {
        // With pitch 20 and gap 2, ink 10 wide leaves an excess of 8 and a trim of 4. A blank in a
        // 16-wide cell gets 12 / 2 = 6. Ink too wide for the target gets 0.
        const int excess = inkWidths[c] > 0 ? target.pitch - target.gap - inkWidths[c]
                                            : target.pitch - cellWidth / 2;
        trims[c] = std::int16_t(std::max(0, excess / 2));
    }
    return trims;
}

} // namespace

std::array<std::int16_t, 256> computeTrims(const CellFont& font, TrimTarget target) {
    return trimsOf(inkWidths(font), font.width, target);
}

std::optional<TrimTarget> findTrimTarget(const CellFont& font) {
    // Many targets can give the same trims; the one nearest the default reads best.
    const TrimTarget usual;
    // Pairs compare the gap first; the pitch only breaks ties.
    auto distance = [&](TrimTarget t) {
        return std::pair(std::abs(t.gap - usual.gap), std::abs(t.pitch - usual.pitch));
    };
    const auto widths = inkWidths(font);
    std::optional<TrimTarget> best;
    // Tries every target within the limits. The cheap distance test comes first, and being strict
    // it keeps the earlier of two equally near targets, the one with the smaller gap or pitch.
    for (int gap = -kLargestTrimGap; gap <= kLargestTrimGap; ++gap)
        for (int pitch = 1; pitch <= kLargestTrimPitch; ++pitch)
            if ((!best || distance({pitch, gap}) < distance(*best)) &&
                trimsOf(widths, font.width, {pitch, gap}) == font.trims)
                best = TrimTarget{pitch, gap};
    return best;
}

} // namespace zk::font
