// The effect-font index says what each member reads: changing that source, and only that
// one, changes what it draws.
#include "effects/effect_index.h"
#include "effects_fixture.h"

#include <functional>

namespace zk::test {
namespace {

class EffectIndex : public EffectsTest {
  protected:
    Screen drawn(const NamedEffect& effect) {
        clear();
        std::int16_t x = 100, y = 100, stepping = 7;
        effect.call(ctx, "AB", x, y, 40, 0, {3, 5, 2, 2}, stepping);
        return screen();
    }
};

TEST_F(EffectIndex, EachMemberReadsWhatTheIndexSays) {
    ASSERT_EQ(allEffects().size(), 18u);
    const std::uint16_t blank = m.basic.dimFar(12800);
    // Each source a member can read, and how to point it elsewhere.
    const std::pair<EffectGlyphs, std::function<void()>> sources[] = {
        {EffectGlyphs::Font8x16,
         [&] {
             fonts.current = {std::int16_t(blank), 0};
         }},
        {EffectGlyphs::Font16x24, [&] { fonts.current16x24 = std::int16_t(blank); }},
        {EffectGlyphs::TileFont, [&] { ctx.tileFont = blank; }},
        {EffectGlyphs::Rom8x14, [&] { use8x14Fixture(); }},
    };
    for (const NamedEffect& effect : allEffects()) {
        EXPECT_EQ(findEffect(effect.name), &effect);
        for (const auto& [source, change] : sources) {
            const FontState saved = fonts;
            const std::uint16_t savedTiles = ctx.tileFont;
            const Screen before = drawn(effect);
            change();
            const Screen after = drawn(effect);
            fonts = saved;
            ctx.tileFont = savedTiles;
            EXPECT_EQ(before != after, effect.reads == source)
                << effect.name << " and source " << int(source);
        }
    }
    EXPECT_EQ(findEffect(&BubbleFont)->name, "BubbleFont");
    EXPECT_EQ(findEffect(&ShadedLargeFont)->name, "ShadedLargeFont");
}

} // namespace
} // namespace zk::test
