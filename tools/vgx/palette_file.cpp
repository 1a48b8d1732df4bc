/*
 * Reads and writes a palette as lines of three decimal numbers; what formatPaletteText writes for
 * values up to 63, parsePaletteText reads back as the same palette.
 */
#include "vgx/palette_file.h"

#include <sstream>

namespace zk::vgx {

std::optional<Palette> parsePaletteText(std::string_view text, std::string& error) {
    Palette palette{};
    std::istringstream in{std::string(text)};
    std::string line;
    std::size_t entry = 0;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Cut before the numbers are read, so "63 0 0 # red" counts as a colour and a line holding
        // only a comment is skipped as blank.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        int r = 0, g = 0, b = 0;
        if (!(fields >> r)) continue; // blank line
        std::string rest;
        // Reading rest succeeds only if something follows the blue value, so "1 2 3 4" is refused.
        if (!(fields >> g >> b) || (fields >> rest) || r < 0 || g < 0 || b < 0 || r > 63 ||
            g > 63 || b > 63) {
            error = "line " + std::to_string(lineNumber) + ": expected red green blue, each 0-63";
            return std::nullopt;
        }
        // Tested before storing, so a 17th colour fails while comments after the 16th do no harm.
        if (entry == kColours) {
            error = "more than 16 colours";
            return std::nullopt;
        }
        palette[entry++] = {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
    }
    return palette;
}

std::string formatPaletteText(const Palette& palette) {
    std::string out = "# red green blue (0-63), colours 0-15\n";
    for (const auto& d : palette)
        out +=
            std::to_string(d[0]) + " " + std::to_string(d[1]) + " " + std::to_string(d[2]) + "\n";
    return out;
}

} // namespace zk::vgx
