#pragma once
#include <cstdint>

namespace zk {

// One LINE segment into the 640x480 packed planes in an expanded colour: pixel k along the
// longer axis, counted from the left end (a vertical line from its first point), is offset
// floor(k x shorter / longer + 3/4) along the shorter and drawn where style bit 15 - (k mod 16)
// is set. The segment is laid out from its unclipped end points, so clipping moves no pixel
// and keeps the style's phase; only the steps that land on the screen are walked. Returns how
// many pixels were drawn.
std::uint64_t drawSegmentPixels(std::uint32_t* planes, int x1, int y1, int x2, int y2,
                                std::uint32_t colour, std::uint16_t style);

// The filled box [left, right] x [top, bottom], already clipped to the screen: whole display
// bytes stored where the box covers them.
void fillBoxPixels(std::uint32_t* planes, int left, int top, int right, int bottom,
                   std::uint32_t colour);

} // namespace zk
