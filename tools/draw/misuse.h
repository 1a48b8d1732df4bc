#pragma once
// Warnings, with the script line, where the period machine would draw garbage: a renderer
// or effect font reading a font of the wrong cell size, or a 16x24 font that is not set.
// The call still runs as it always did.
#include <string_view>

#include "effects/effect_index.h"
#include "tools/draw/commands.h"

namespace zk::draw {

void warnAboutFont(Context& c, std::string_view renderer, FontSource font);
void warnAboutGlyphs(Context& c, const NamedEffect& effect);

} // namespace zk::draw
