#pragma once
#include <array>
#include <cstdint>

namespace zk {

// Where the steps of short sloped segments lie, by their extent, kept between segments: the
// effect fonts draw the same few shapes over and over, at different places.
class SegmentShapes {
  public:
    static constexpr int kMaxSteps = 64;
    struct Shape {
        std::int32_t key = -1;
        std::array<std::int32_t, kMaxSteps> rowOffset; // display bytes from the first step's
        std::array<std::uint8_t, kMaxSteps> column;    // pixels from the first step's
    };
    // The steps of a segment from (0, 0) to (dx, dy), 0 < dx, dy != 0, under kMaxSteps steps.
    const Shape& shape(int dx, int dy);

  private:
    static constexpr int kSlotBits = 4;
    std::array<Shape, std::size_t(1) << kSlotBits> slots_{};
};

// One LINE segment into the 640x480 packed planes in an expanded colour: pixel k along the
// longer axis, counted from the left end (a vertical line from its first point), is offset
// floor(k x shorter / longer + 3/4) along the shorter and drawn where style bit 15 - (k mod 16)
// is set. The segment is laid out from its unclipped end points, so clipping moves no pixel
// and keeps the style's phase; only the steps that land on the screen are walked. Returns how
// many pixels were drawn.
std::uint64_t drawSegmentPixels(SegmentShapes& shapes, std::uint32_t* planes, int x1, int y1,
                                int x2, int y2, std::uint32_t colour, std::uint16_t style);

// The filled box [left, right] x [top, bottom], already clipped to the screen: whole display
// bytes stored where the box covers them.
void fillBoxPixels(std::uint32_t* planes, int left, int top, int right, int bottom,
                   std::uint32_t colour);

} // namespace zk
