/*
 * Matches fonts to renderers and effect fonts by cell size, and words the complaint when they
 * differ. Renderers are looked up by name in kRendererTable, while an effect's own entry says what
 * it reads. Both misfit functions first get the cells needed, return an empty string if there are
 * none or they agree, and otherwise share one sentence opening before adding their own advice.
 */
#include "front/glyph_fit.h"

#include <vector>

#include "engine/renderer_table.h"

namespace zk {

namespace {

const RendererEntry* rendererEntry(std::string_view name) {
    for (const RendererEntry& entry : kRendererTable)
        if (entry.name == name) return &entry;
    return nullptr;
}

// ROM sources give nullopt, so they never match a font's cells when fitting renderers are
// collected.
std::optional<FontCells> cellsOf(GlyphSource source) {
    if (source == GlyphSource::Font8x16) return FontCells::Cells8x16;
    if (source == GlyphSource::Font16x24) return FontCells::Cells16x24;
    return std::nullopt;
}

// The verb brings its own spaces on both sides, since nothing is added around it.
std::string misfit(std::string_view call, std::string_view font, FontCells has, FontCells needs,
                   std::string_view verb) {
    std::string s(call);
    s += ": ";
    s += font;
    s += has == FontCells::Cells8x16 ? " is an " : " is a ";
    s += cellsName(has);
    s += " font, and ";
    s += call;
    s += verb;
    s += cellsName(needs);
    return s + " glyphs";
}

} // namespace

// A name the table lacks gives nullopt, just as a ROM renderer does.
std::optional<FontCells> rendererCells(std::string_view renderer) {
    const RendererEntry* entry = rendererEntry(renderer);
    return entry ? cellsOf(entry->form.source) : std::nullopt;
}

std::optional<FontCells> effectCells(const NamedEffect& effect) {
    switch (effect.reads) {
    case EffectGlyphs::Font8x16:
        return FontCells::Cells8x16;
    case EffectGlyphs::Font16x24:
    case EffectGlyphs::TileFont:
        return FontCells::Cells16x24;
    case EffectGlyphs::Rom8x14:
    case EffectGlyphs::Rom8x8:
        break;
    }
    return std::nullopt;
}

std::int16_t naturalXStep(std::string_view renderer) {
    const RendererEntry* entry = rendererEntry(renderer);
    if (!entry) return 8;
    const CellShape shape = entry->form.shape;
    // A 16x24 source counts as wide whatever its shape.
    const bool wide = entry->form.source == GlyphSource::Font16x24 || shape == CellShape::Wide ||
                      shape == CellShape::WideStriped || shape == CellShape::WideTall ||
                      shape == CellShape::WideStriped3;
    const int width = wide ? 16 : 8;
    // Proportional wide cells get 16 + 16 / 8 = 18, narrow ones 8 + 1 = 9; fixed spacing keeps 16
    // or 8.
    return std::int16_t(width + (entry->form.spacing == Spacing::Proportional ? width / 8 : 0));
}

std::string rendererMisfit(std::string_view renderer, std::string_view font, FontCells has) {
    const auto needs = rendererCells(renderer);
    // Unknown names leave here as well, so the second lookup below cannot return null.
    if (!needs || *needs == has) return {};
    // The renderers that draw this font with the same spacing.
    const Spacing spacing = rendererEntry(renderer)->form.spacing;
    std::vector<std::string_view> fitting;
    for (const RendererEntry& entry : kRendererTable)
        if (cellsOf(entry.form.source) == has && entry.form.spacing == spacing)
            fitting.push_back(entry.name);
    std::string s = misfit(renderer, font, has, *needs, " draws ") + ": draw it with ";
    for (std::size_t i = 0; i < fitting.size(); ++i) {
        // The last name is joined with "or", the earlier ones with commas: "A, B or C".
        if (i > 0) s += i + 1 == fitting.size() ? " or " : ", ";
        s += fitting[i];
    }
    return s;
}

std::string effectMisfit(const NamedEffect& effect, std::string_view font, FontCells has) {
    const auto needs = effectCells(effect);
    if (!needs || *needs == has) return {};
    return misfit(effect.name, font, has, *needs, " reads ") + ": give it " +
           std::string(glyphsFrom(effect.reads));
}

std::string_view glyphsFrom(EffectGlyphs glyphs) {
    switch (glyphs) {
    case EffectGlyphs::Rom8x14:
        return "the ROM 8x14 set";
    case EffectGlyphs::Rom8x8:
        return "the ROM 8x8 set";
    case EffectGlyphs::Font8x16:
        return "an 8x16 font";
    case EffectGlyphs::Font16x24:
        return "a 16x24 font";
    case EffectGlyphs::TileFont:
        return "a 16x24 tile font (code 254 the tile)";
    }
    return "";
}

std::string_view cellsName(FontCells cells) {
    return cells == FontCells::Cells8x16 ? "8x16" : "16x24";
}

} // namespace zk
