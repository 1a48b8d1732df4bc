// libFuzzer target for font sources: BDF or PSF bytes through the parser, then placed into
// both cell sizes (the second with the effects) and written as a .FNT file, which must read
// back as the same cells. A source may be refused, never crash or grow without bound.
#include <cstdio>
#include <cstdlib>
#include <span>

#include "font/fnt_file.h"
#include "font/font_loader.h"
#include "font/glyph_placer.h"
#include "font/trims.h"

namespace {

using namespace zk::font;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_font_source: %s\n", what);
    std::abort();
}

void placeAndRoundTrip(const SourceFont& source, int width, int height, const PlaceOptions& o) {
    CellFont font = CellFont::blank(width, height);
    placeGlyphs(font, source, o);
    if (width == 16) font.trims = computeTrims(font, TrimTarget{});
    std::string error;
    const auto back = decodeFnt(encodeFnt(font), error);
    if (!back) fail("a written font does not read back");
    if (back->glyphs != font.glyphs) fail("glyphs changed through the file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto source = parseSourceFont(std::span(data, size), error);
    if (!source) {
        if (error.empty()) fail("refused without a reason");
        return 0;
    }
    for (const auto& [code, glyph] : source->glyphs)
        if (glyph.bitmap.width() > kLargestGlyphBox || glyph.bitmap.height() > kLargestGlyphBox)
            fail("a glyph box over the limit");
    placeAndRoundTrip(*source, 8, 16, PlaceOptions{});
    PlaceOptions effects;
    effects.narrow = true;
    effects.effects.bold = true;
    effects.effects.hollow = true;
    effects.effects.shadow = Shadow{};
    placeAndRoundTrip(*source, 16, 24, effects);
    return 0;
}
