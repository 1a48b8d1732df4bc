#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zk::font {

// Ink rectangle; right and bottom are exclusive.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Box&, const Box&) = default;
};

// A one-bit picture. Reads outside it see no ink and writes outside it are dropped, so
// glyph operations never need bounds checks of their own. Copies share their pixels until
// one of them is written: a font's table may name one glyph for thousands of code points.
class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool at(int x, int y) const;
    void set(int x, int y, bool ink = true);
    bool blank() const;
    std::optional<Box> inkBox() const;

    friend bool operator==(const Bitmap& a, const Bitmap& b);

  private:
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<std::vector<std::uint8_t>> pixels_;
};

} // namespace zk::font
