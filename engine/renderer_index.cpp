/*
 * Lets a caller pick a renderer by a name known only at run time, through a fixed table of names
 * and function pointers.
 */
#include "engine/renderer_index.h"

#include <array>

#include "engine/renderers.h"

namespace zk {

namespace {

// The two pointer columns have different signatures, so a renderer put in the wrong one does not
// compile. The first ten rows take a font address; the other sixteen read ROM glyphs.
constexpr std::array<NamedRenderer, 26> kRenderers{{
    {"ZK8x16", ZK8x16, nullptr},       {"ZK8x16P", ZK8x16P, nullptr},
    {"ZK8x16T", ZK8x16T, nullptr},     {"ZK8x16TP", ZK8x16TP, nullptr},
    {"ZK8x16W", ZK8x16W, nullptr},     {"ZK8x16WP", ZK8x16WP, nullptr},
    {"ZK8x16WS", ZK8x16WS, nullptr},   {"ZK8x16WSP", ZK8x16WSP, nullptr},
    {"ZK16x24", ZK16x24, nullptr},     {"ZK16x24P", ZK16x24P, nullptr},
    {"ZK8x8", nullptr, ZK8x8},         {"ZK8x8P", nullptr, ZK8x8P},
    {"ZK8x8T", nullptr, ZK8x8T},       {"ZK8x8TP", nullptr, ZK8x8TP},
    {"ZK8x8WT", nullptr, ZK8x8WT},     {"ZK8x8WTP", nullptr, ZK8x8WTP},
    {"ZK8x14", nullptr, ZK8x14},       {"ZK8x14P", nullptr, ZK8x14P},
    {"ZK8x14T", nullptr, ZK8x14T},     {"ZK8x14TP", nullptr, ZK8x14TP},
    {"ZK8x14W", nullptr, ZK8x14W},     {"ZK8x14WP", nullptr, ZK8x14WP},
    {"ZK8x14WS", nullptr, ZK8x14WS},   {"ZK8x14WSP", nullptr, ZK8x14WSP},
    {"ZK8x14WS3", nullptr, ZK8x14WS3}, {"ZK8x14WS3P", nullptr, ZK8x14WS3P},
}};

} // namespace

std::span<const NamedRenderer> allRenderers() {
    return kRenderers;
}

// Exact, case-sensitive match; the caller must test for null before using the result.
const NamedRenderer* findRenderer(std::string_view name) {
    // Iterating by reference makes &r point into the static table, not at a loop copy.
    for (const NamedRenderer& r : kRenderers)
        if (r.name == name) return &r;
    return nullptr;
}

} // namespace zk
