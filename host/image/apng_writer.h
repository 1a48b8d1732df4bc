#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/image/changed_pixels.h"

namespace zk {

// An animated PNG of a 16-colour screen, gathered in memory frame by frame, looping for
// ever. Each frame after the first keeps only the rectangle that looks different from the
// one before. finish() lays the file out in the fewest bits its colours allow: one palette
// holds the first frame's 16 colours (so the still image's values are its colour numbers)
// and every colour shown later, 4 bits a pixel when they are at most 16, 8 up to 256,
// 24-bit colour beyond. Made without libpng or zlib: the same frames give the same bytes on
// every platform.
class ApngWriter {
  public:
    // Starts an animation `width` x `height`; a `text` (ASCII) goes in a tEXt chunk
    // "Comment". Nothing can be added when the size is not positive.
    void begin(int width, int height, std::string text = {});
    // The screen as colour numbers 0-15, `width` a row, top row first, showing `palette`,
    // for `delayMs`. A frame that looks like the one before lengthens it. False (nothing
    // added) when no animation is begun, the pixels are fewer than the size or a colour
    // number is above 15.
    bool addFrame(std::span<const std::uint8_t> colourNumbers, const Palette16& palette,
                  std::uint32_t delayMs);
    int frameCount() const { return int(frames_.size()); }
    // The file, and the writer empty again. `height` keeps only the first rows (0: all the
    // begun height), so an animation can be begun before its height is known. Empty when no
    // frame was added.
    std::vector<std::uint8_t> finish(int height = 0);

  private:
    struct Frame {
        ImageRect rect; // what changed
        std::uint32_t delayMs = 0;
        std::size_t palette = 0;          // in palettes_
        std::vector<std::uint8_t> pixels; // rect.width a row; kKeepPixel where unchanged
    };

    int width_ = 0, height_ = 0;
    std::string text_;
    std::vector<Palette16> palettes_; // each as it was when frames began to use it
    std::vector<Frame> frames_;
    std::vector<std::uint8_t> last_; // the latest frame's colour numbers
    std::size_t lastPalette_ = 0;    // and its palette, in palettes_
};

} // namespace zk
