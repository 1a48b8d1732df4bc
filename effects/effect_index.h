#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "effects/effects.h"

namespace zk {

// Where an effect font takes its glyphs from.
enum class EffectGlyphs : std::uint8_t {
    Rom8x14,   // the program-wide ROM 8x14 source that GetRomFonts fills
    Rom8x8,    // the system ROM's 8x8 set
    Font8x16,  // the current font source: an 8x16 font (or the ROM 8x16 set)
    Font16x24, // the current 16x24 font
    TileFont,  // the tile font of the context: a 16x24 font whose code 254 is the tile
};

// One effect font reached by its name or by its routine, for consoles and the friendly
// front: what it reads, its arguments after ystep, and a call that takes them as a list.
struct NamedEffect {
    using Values = std::array<std::int16_t, 4>;
    using Call = void (*)(EffectContext&, std::string_view message, std::int16_t& x,
                          std::int16_t& y, std::int16_t xstep, std::int16_t ystep,
                          const Values& values, std::int16_t& stepping);
    using Routine = void (*)();

    std::string_view name;
    EffectGlyphs reads;
    std::array<std::string_view, 4> values; // colours and scales after ystep, in order
    std::size_t valueCount;
    bool stepping; // a last colour that the member advances and writes back
    Call call;
    Routine routine; // the member itself, as a generic function pointer

    std::span<const std::string_view> valueNames() const { return {values.data(), valueCount}; }
};

std::span<const NamedEffect> allEffects();
const NamedEffect* findEffect(std::string_view name);
const NamedEffect* findEffect(NamedEffect::Routine routine);

// The member a routine is, e.g. findEffect(&BubbleFont).
template <typename... Rest>
const NamedEffect* findEffect(void (*routine)(EffectContext&, std::string_view, std::int16_t&,
                                              std::int16_t&, std::int16_t, std::int16_t, Rest...)) {
    return findEffect(reinterpret_cast<NamedEffect::Routine>(routine));
}

} // namespace zk
