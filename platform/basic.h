#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/line_pixels.h"
#include "platform/memory.h"
#include "platform/vga.h"

namespace zk {

class Machine;

enum class LineKind { Segment, Box, FilledBox };

// The BASIC run-time's graphics, text, keyboard, memory and file statements.
class Basic {
  public:
    static constexpr int kTextColumns = 80;

    explicit Basic(Machine& m);

    // SCREEN 12 (640x480, 16 colours) or SCREEN 0 (80x25 colour text).
    void screen(int mode);
    int screenMode() const { return mode_; }
    void cls();
    void color(int foreground);
    int textColor() const { return fg_; }
    // PRINT text, then move to the next line.
    void print(std::string_view text);
    int cursorRow() const { return row_; }
    int cursorColumn() const { return col_; }

    void line(int x1, int y1, int x2, int y2, std::int32_t colour,
              LineKind kind = LineKind::Segment, std::optional<std::uint16_t> style = {});
    // LINE of a segment, as line() with LineKind::Segment. Inline: where a caller draws the
    // same shape from one place, as the effect fonts do by the thousand, the shape is known
    // there and each place gets its own branches.
    [[gnu::always_inline]] void segment(int x1, int y1, int x2, int y2, std::int32_t colour,
                                        std::uint16_t style = 0xFFFF);
    // LINE -(x2, y2): from the last point drawn.
    void lineTo(int x2, int y2, std::int32_t colour, LineKind kind = LineKind::Segment,
                std::optional<std::uint16_t> style = {});
    // Inline, as segment() is.
    void pset(int x, int y, std::int32_t colour);
    int point(int x, int y) const;
    void circle(int x, int y, float radius, std::int32_t colour);
    void paint(int x, int y, std::int32_t fill, std::int32_t border);

    void paletteReset();
    void palette(int colour, std::int32_t value);

    // GET and PUT: a block is two words (width, height) then each row plane by plane.
    static std::size_t blockBytes(int width, int height);
    void get(int x1, int y1, int x2, int y2, std::span<std::int16_t> array);
    void put(int x, int y, std::span<const std::int16_t> array);

    void defSeg(std::optional<std::uint16_t> segment = {});
    std::uint16_t dataSegment() const { return defSeg_; }
    std::uint8_t peek(std::uint16_t offset) { return memory_.read8(defSeg_, offset); }
    // BLOAD name, offset: the memory image goes to the current data segment at offset.
    void bload(const std::string& name, std::uint16_t offset);

    // INKEY$: "" when no key waits, one character, or CHR$(0) + scan code.
    std::string inkey();
    // `DO: k$ = INKEY$: LOOP WHILE k$ = ""`, with reads the host knows to be idle charged in
    // one step.
    std::string waitKey();
    // Before a loop that ends only on a key: throws NoKeySource on a machine without a host
    // and no key in the buffer, where the loop would never end.
    void requireKeySource() const;
    float rnd();
    // FRE(-1): the largest free block of the far heap, in bytes.
    std::int32_t fre() const;
    // Array creation on the far heap: zeroed, on a paragraph boundary. Out of memory ends the run.
    std::uint16_t dimFar(std::uint32_t bytes);
    std::optional<std::uint16_t> tryDimFar(std::uint32_t bytes);
    void erase(std::uint16_t segment);
    [[noreturn]] void end();

    // Single-precision SIN and COS, charged as the period machine's floating point.
    float sin(float x);
    float cos(float x);

  private:
    static int clampColour(std::int32_t c) { return c > 15 ? 15 : c < 0 ? 0 : int(c); }
    void drawSegment(int x1, int y1, int x2, int y2, int colour, std::uint16_t style);
    void putCell(int column, int row, std::uint8_t code);
    void newline();
    void scrollUp();
    // The drawing statements leave the adapter writing all four planes.
    void restState() { vga_.setMapMask(0x0F); }
    int textRows() const;

    Machine& m_;
    Clock& clock_;   // m_.clock, for the inline statements
    Vga& vga_;       // m_.vga, for the state every statement restores
    Memory& memory_; // m_.memory, for the byte reads
    int mode_ = 0;
    int fg_ = 7;
    int row_ = 0, col_ = 0;
    int lastX_ = 0, lastY_ = 0;
    std::uint16_t defSeg_;
    std::uint32_t rndState_ = 327680;
    // Flood fill's visited map (a bit per pixel, laid out as a display plane) and seed stack,
    // kept between calls so that a small fill costs what it touches.
    std::vector<std::uint8_t> fillSeen_;
    std::vector<std::pair<int, int>> fillSeeds_;
    SegmentShapes segmentShapes_;
};

[[gnu::always_inline]] inline void Basic::segment(int x1, int y1, int x2, int y2,
                                                  std::int32_t colour, std::uint16_t style) {
    clock_.advance(clock_.cost().statement);
    const std::uint64_t drawn =
        drawSegmentPixels(segmentShapes_, vga_.planes(), x1, y1, x2, y2,
                          expandPlanes(unsigned(clampColour(colour))), style);
    clock_.charge(drawn * clock_.cost().pixel);
    lastX_ = x2;
    lastY_ = y2;
    vga_.markChanged();
    restState();
    clock_.poll();
}

inline void Basic::pset(int x, int y, std::int32_t colour) {
    clock_.advance(clock_.cost().statement / 4);
    if (unsigned(x) < unsigned(Vga::kWidth) && unsigned(y) < unsigned(Vga::kHeight)) {
        const std::uint32_t bit = (0x80u >> (x & 7)) * 0x01010101u;
        std::uint32_t& p = vga_.planes()[std::size_t(y) * 80 + std::size_t(x >> 3)];
        p = (p & ~bit) | (expandPlanes(unsigned(clampColour(colour))) & bit);
        clock_.charge(clock_.cost().pixel);
    }
    lastX_ = x;
    lastY_ = y;
    vga_.markChanged();
    restState();
}

// Numeric helpers of the run-time.
std::int16_t roundHalfEven(double value); // CINT: nearest, ties to even, 16-bit
std::int32_t roundHalfEven32(double value);
std::string str(long value); // STR$: " 100", "-5"

} // namespace zk
