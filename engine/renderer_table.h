/*
 * Holds the renderer family as a compile-time table that pairs each name with its glyph source,
 * cell shape, spacing and trims. Code that knows its renderer when it is compiled asks
 * rendererSpec, which turns a wrong name into a build error; code that gets the name at run time
 * uses findRenderer and must test for null. Both search the rows in order and stop at the first
 * match, so names have to be unique, which the static_assert at the end checks.
 */
#pragma once
#include <array>
#include <string_view>

#include "engine/cell_writer.h"

namespace zk {

// One table row. Fixed spacing goes with TrimTable::None throughout; proportional rows take Narrow
// for single-width 8-pixel cells, Wide for doubled ones and FontWords for the 16x24 font.
struct RendererEntry {
    std::string_view name;
    RendererSpec form;
};

// The whole family, and the one list of it: the named renderers, the console, the tests and
// the benchmark all take their renderers from here. They differ only in these four columns.
inline constexpr std::array<RendererEntry, 26> kRendererTable{{
    // clang-format off
    {"ZK8x16",     {GlyphSource::Font8x16,  CellShape::Plain,        Spacing::Fixed,        TrimTable::None}},
    {"ZK8x16P",    {GlyphSource::Font8x16,  CellShape::Plain,        Spacing::Proportional, TrimTable::Narrow}},
    {"ZK8x16T",    {GlyphSource::Font8x16,  CellShape::Tall,         Spacing::Fixed,        TrimTable::None}},
    {"ZK8x16TP",   {GlyphSource::Font8x16,  CellShape::Tall,         Spacing::Proportional, TrimTable::Narrow}},
    {"ZK8x16W",    {GlyphSource::Font8x16,  CellShape::Wide,         Spacing::Fixed,        TrimTable::None}},
    {"ZK8x16WP",   {GlyphSource::Font8x16,  CellShape::Wide,         Spacing::Proportional, TrimTable::Wide}},
    {"ZK8x16WS",   {GlyphSource::Font8x16,  CellShape::WideStriped,  Spacing::Fixed,        TrimTable::None}},
    {"ZK8x16WSP",  {GlyphSource::Font8x16,  CellShape::WideStriped,  Spacing::Proportional, TrimTable::Wide}},
    {"ZK16x24",    {GlyphSource::Font16x24, CellShape::Plain,        Spacing::Fixed,        TrimTable::None}},
    {"ZK16x24P",   {GlyphSource::Font16x24, CellShape::Plain,        Spacing::Proportional, TrimTable::FontWords}},
    {"ZK8x8",      {GlyphSource::Rom8x8,    CellShape::Plain,        Spacing::Fixed,        TrimTable::None}},
    {"ZK8x8P",     {GlyphSource::Rom8x8,    CellShape::Plain,        Spacing::Proportional, TrimTable::Narrow}},
    {"ZK8x8T",     {GlyphSource::Rom8x8,    CellShape::Tall,         Spacing::Fixed,        TrimTable::None}},
    {"ZK8x8TP",    {GlyphSource::Rom8x8,    CellShape::Tall,         Spacing::Proportional, TrimTable::Narrow}},
    {"ZK8x8WT",    {GlyphSource::Rom8x8,    CellShape::WideTall,     Spacing::Fixed,        TrimTable::None}},
    {"ZK8x8WTP",   {GlyphSource::Rom8x8,    CellShape::WideTall,     Spacing::Proportional, TrimTable::Wide}},
    {"ZK8x14",     {GlyphSource::Rom8x14,   CellShape::Plain,        Spacing::Fixed,        TrimTable::None}},
    {"ZK8x14P",    {GlyphSource::Rom8x14,   CellShape::Plain,        Spacing::Proportional, TrimTable::Narrow}},
    {"ZK8x14T",    {GlyphSource::Rom8x14,   CellShape::Tall,         Spacing::Fixed,        TrimTable::None}},
    {"ZK8x14TP",   {GlyphSource::Rom8x14,   CellShape::Tall,         Spacing::Proportional, TrimTable::Narrow}},
    {"ZK8x14W",    {GlyphSource::Rom8x14,   CellShape::Wide,         Spacing::Fixed,        TrimTable::None}},
    {"ZK8x14WP",   {GlyphSource::Rom8x14,   CellShape::Wide,         Spacing::Proportional, TrimTable::Wide}},
    {"ZK8x14WS",   {GlyphSource::Rom8x14,   CellShape::WideStriped,  Spacing::Fixed,        TrimTable::None}},
    {"ZK8x14WSP",  {GlyphSource::Rom8x14,   CellShape::WideStriped,  Spacing::Proportional, TrimTable::Wide}},
    {"ZK8x14WS3",  {GlyphSource::Rom8x14,   CellShape::WideStriped3, Spacing::Fixed,        TrimTable::None}},
    {"ZK8x14WS3P", {GlyphSource::Rom8x14,   CellShape::WideStriped3, Spacing::Proportional, TrimTable::Wide}},
    // clang-format on
}};

// The renderers of loaded fonts take (fontseg, fontoff) before the text arguments.
constexpr bool takesFontSource(const RendererSpec& form) {
    // ROM glyphs are located from the engine's own variables, so those renderers have no font
    // address to pass: true for ZK16x24, false for ZK8x14.
    return form.source == GlyphSource::Font8x16 || form.source == GlyphSource::Font16x24;
}

// The entry of that name, or null.
constexpr const RendererEntry* findRenderer(std::string_view name) {
    // The reference matters: the returned pointer must lead to the table row, which lives as long
    // as the program.
    for (const RendererEntry& entry : kRendererTable)
        if (entry.name == name) return &entry;
    return nullptr;
}

// The table entry of a renderer, looked up when the program is compiled.
consteval RendererSpec rendererSpec(std::string_view name) {
    for (const RendererEntry& entry : kRendererTable)
        if (entry.name == name) return entry.form;
    // Reached only when no row matches. A throw cannot be part of a constant evaluation, so a name
    // such as "ZK8x15" stops the build here.
    throw "no such renderer";
}

namespace renderer_table_detail {
constexpr bool namesAreUnique() {
    // Starting j at i + 1 compares each pair once and no row with itself: 325 comparisons for 26
    // rows.
    for (std::size_t i = 0; i < kRendererTable.size(); ++i)
        for (std::size_t j = i + 1; j < kRendererTable.size(); ++j)
            if (kRendererTable[i].name == kRendererTable[j].name) return false;
    return true;
}
} // namespace renderer_table_detail
// A copied row whose name was left unchanged fails here; otherwise the lookups would never reach
// it.
static_assert(renderer_table_detail::namesAreUnique());

} // namespace zk
