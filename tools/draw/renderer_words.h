#pragma once
#include <string>
#include <string_view>

#include "engine/renderer_table.h"

namespace zk::draw {

// What a renderer's name says, in words, for the references (--help markdown, the page).
std::string_view sourceWords(GlyphSource source);
std::string_view shapeWords(CellShape shape);
// The part of a renderer's name that says its shape: "ZK8x14WS3P" is ZK8x14, WS3, P.
std::string shapeSuffix(const RendererEntry& entry);

} // namespace zk::draw
