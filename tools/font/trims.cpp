#include "font/trims.h"

#include <algorithm>

namespace zk::font {

std::array<std::int16_t, 256> computeTrims(const CellFont& font, TrimTarget target) {
    std::array<std::int16_t, 256> trims{};
    for (std::size_t c = 0; c < 256; ++c) {
        const auto box = font.glyphs[c].inkBox();
        const int excess = box ? font.width - box->width() + target.pitch - font.width - target.gap
                               : target.pitch - font.width / 2;
        trims[c] = std::int16_t(std::max(0, excess / 2));
    }
    return trims;
}

} // namespace zk::font
