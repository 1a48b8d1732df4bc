#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "engine/cell_writer.h"
#include "engine/engine.h"
#include "engine/renderer_table.h"

namespace zk {

// The two argument lists. col and row come back holding the pen after the last character.
using FontRendererFn = void(Engine&, std::int16_t fontseg, std::int16_t fontoff,
                            std::string_view message, std::int16_t& col, std::int16_t& row,
                            std::int16_t xstep, std::int16_t ystep, std::int16_t clr);
using RomRendererFn = void(Engine&, std::string_view message, std::int16_t& col, std::int16_t& row,
                           std::int16_t xstep, std::int16_t ystep, std::int16_t clr);

namespace renderers_detail {

template <RendererSpec Form>
void withFontSource(Engine& e, std::int16_t fontseg, std::int16_t fontoff, std::string_view message,
                    std::int16_t& col, std::int16_t& row, std::int16_t xstep, std::int16_t ystep,
                    std::int16_t clr) {
    static_assert(takesFontSource(Form), "a ROM renderer takes no font source");
    writeText(e, Form, {fontseg, fontoff, message, col, row, xstep, ystep, clr});
}

template <RendererSpec Form>
void fromRomSet(Engine& e, std::string_view message, std::int16_t& col, std::int16_t& row,
                std::int16_t xstep, std::int16_t ystep, std::int16_t clr) {
    static_assert(!takesFontSource(Form), "a font renderer needs its font source");
    writeText(e, Form, {0, 0, message, col, row, xstep, ystep, clr});
}

} // namespace renderers_detail

// The 26 renderers by name, each its table entry handed to the one cell writer: a name the
// table lacks, or an argument list that does not fit the entry's source, does not compile.
// clang-format off
inline constexpr FontRendererFn& ZK8x16     = renderers_detail::withFontSource<rendererSpec("ZK8x16")>;
inline constexpr FontRendererFn& ZK8x16P    = renderers_detail::withFontSource<rendererSpec("ZK8x16P")>;
inline constexpr FontRendererFn& ZK8x16T    = renderers_detail::withFontSource<rendererSpec("ZK8x16T")>;
inline constexpr FontRendererFn& ZK8x16TP   = renderers_detail::withFontSource<rendererSpec("ZK8x16TP")>;
inline constexpr FontRendererFn& ZK8x16W    = renderers_detail::withFontSource<rendererSpec("ZK8x16W")>;
inline constexpr FontRendererFn& ZK8x16WP   = renderers_detail::withFontSource<rendererSpec("ZK8x16WP")>;
inline constexpr FontRendererFn& ZK8x16WS   = renderers_detail::withFontSource<rendererSpec("ZK8x16WS")>;
inline constexpr FontRendererFn& ZK8x16WSP  = renderers_detail::withFontSource<rendererSpec("ZK8x16WSP")>;
inline constexpr FontRendererFn& ZK16x24    = renderers_detail::withFontSource<rendererSpec("ZK16x24")>;
inline constexpr FontRendererFn& ZK16x24P   = renderers_detail::withFontSource<rendererSpec("ZK16x24P")>;
inline constexpr RomRendererFn&  ZK8x8      = renderers_detail::fromRomSet<rendererSpec("ZK8x8")>;
inline constexpr RomRendererFn&  ZK8x8P     = renderers_detail::fromRomSet<rendererSpec("ZK8x8P")>;
inline constexpr RomRendererFn&  ZK8x8T     = renderers_detail::fromRomSet<rendererSpec("ZK8x8T")>;
inline constexpr RomRendererFn&  ZK8x8TP    = renderers_detail::fromRomSet<rendererSpec("ZK8x8TP")>;
inline constexpr RomRendererFn&  ZK8x8WT    = renderers_detail::fromRomSet<rendererSpec("ZK8x8WT")>;
inline constexpr RomRendererFn&  ZK8x8WTP   = renderers_detail::fromRomSet<rendererSpec("ZK8x8WTP")>;
inline constexpr RomRendererFn&  ZK8x14     = renderers_detail::fromRomSet<rendererSpec("ZK8x14")>;
inline constexpr RomRendererFn&  ZK8x14P    = renderers_detail::fromRomSet<rendererSpec("ZK8x14P")>;
inline constexpr RomRendererFn&  ZK8x14T    = renderers_detail::fromRomSet<rendererSpec("ZK8x14T")>;
inline constexpr RomRendererFn&  ZK8x14TP   = renderers_detail::fromRomSet<rendererSpec("ZK8x14TP")>;
inline constexpr RomRendererFn&  ZK8x14W    = renderers_detail::fromRomSet<rendererSpec("ZK8x14W")>;
inline constexpr RomRendererFn&  ZK8x14WP   = renderers_detail::fromRomSet<rendererSpec("ZK8x14WP")>;
inline constexpr RomRendererFn&  ZK8x14WS   = renderers_detail::fromRomSet<rendererSpec("ZK8x14WS")>;
inline constexpr RomRendererFn&  ZK8x14WSP  = renderers_detail::fromRomSet<rendererSpec("ZK8x14WSP")>;
inline constexpr RomRendererFn&  ZK8x14WS3  = renderers_detail::fromRomSet<rendererSpec("ZK8x14WS3")>;
inline constexpr RomRendererFn&  ZK8x14WS3P = renderers_detail::fromRomSet<rendererSpec("ZK8x14WS3P")>;
// clang-format on

using FontRenderer = FontRendererFn*;
using RomRenderer = RomRendererFn*;

// A renderer reached by its table entry, for consoles and the friendly front: exactly one of
// the two is set, and it is the same function as the named renderer.
struct NamedRenderer {
    std::string_view name;
    FontRenderer withFont = nullptr;
    RomRenderer fromRom = nullptr;
};

namespace renderers_detail {
template <std::size_t I>
constexpr NamedRenderer named() {
    constexpr RendererEntry entry = kRendererTable[I];
    if constexpr (takesFontSource(entry.form))
        return {entry.name, &withFontSource<entry.form>, nullptr};
    else
        return {entry.name, nullptr, &fromRomSet<entry.form>};
}
template <std::size_t... I>
constexpr std::array<NamedRenderer, sizeof...(I)> namedAll(std::index_sequence<I...>) {
    return {{named<I>()...}};
}
inline constexpr auto kNamedRenderers = namedAll(std::make_index_sequence<kRendererTable.size()>());
} // namespace renderers_detail

constexpr std::span<const NamedRenderer> allRenderers() {
    return renderers_detail::kNamedRenderers;
}

// Fills the ROM 8x14 source and the current graphics set from the video BIOS.
void GetRomFonts(Engine& e, std::int16_t& seg14, std::int16_t& off14, std::int16_t& segcur,
                 std::int16_t& offcur);

} // namespace zk
