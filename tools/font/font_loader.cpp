/*
 * Chooses how to read a font source from its bytes: PSF goes to its own parser, PCF is refused
 * with advice, and anything else is tried as BDF.
 */
#include "font/font_loader.h"

#include "font/bdf_reader.h"
#include "font/psf_reader.h"

#include <string_view>

namespace zk::font {

std::optional<SourceFont> parseSourceFont(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (isPsf(bytes)) return parsePsf(bytes, error);
    if (text.starts_with("\1fcp")) {
        error = "PCF fonts are not read; convert with pcf2bdf first";
        return std::nullopt;
    }
    return parseBdf(text, error);
}

} // namespace zk::font
