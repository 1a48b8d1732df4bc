// Scan-out: every kernel against the pixels read bit by bit from the planes, and the colour
// frame against the colour numbers in both byte orders and both modes; snapshots scan out
// as the screen does and compare as their pictures do.
#include "platform/scanout.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/machine.h"
#include "platform/scanout_kernels.h"

namespace zk {
namespace {

void fillPlanes(Machine& m, std::uint32_t seed) {
    for (std::size_t i = 0; i < Vga::kVisibleBytes; ++i)
        m.vga.planes()[i] = seed = seed * 1664525u + 1013904223u;
}

// A pixel counted from the first offset's leftmost, read bit by bit: plane k gives bit k.
std::uint8_t colourAt(const std::uint32_t* planes, std::size_t pixel) {
    const std::uint32_t word = planes[pixel / 8];
    std::uint8_t c = 0;
    for (unsigned k = 0; k < 4; ++k)
        if (word >> (8 * k) & (0x80u >> (pixel % 8))) c |= std::uint8_t(1u << k);
    return c;
}

TEST(ScanOut, EveryKernelGivesThePlanesPixels) {
    Machine m;
    m.basic.screen(12);
    fillPlanes(m, 7);
    ColourTable table;
    for (std::size_t i = 0; i < 16; ++i)
        table[i] = 0x01020304u * std::uint32_t(i + 1) ^ 0xA5000000u;
    for (ScanKernel kernel :
         {ScanKernel::Best, ScanKernel::Portable, ScanKernel::Ssse3, ScanKernel::Avx2}) {
        if (!scanKernelRuns(kernel)) continue;
        SCOPED_TRACE(int(kernel));
        // Counts that leave every tail length after the vector steps, from an odd start.
        for (std::size_t count : {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 23, 37, 1000}) {
            const std::uint32_t* planes = m.vga.planes() + 5;
            std::vector<std::uint8_t> indices(8 * count + 1, 0xEE);
            std::vector<std::uint32_t> colours(8 * count + 1, 0xEEEEEEEE);
            planesToIndices(planes, count, indices.data(), kernel);
            planesToColours(planes, count, table, colours.data(), kernel);
            for (std::size_t p = 0; p < 8 * count; ++p) {
                ASSERT_EQ(indices[p], colourAt(planes, p)) << count << " " << p;
                ASSERT_EQ(colours[p], table[colourAt(planes, p)]) << count << " " << p;
            }
            EXPECT_EQ(indices.back(), 0xEE);
            EXPECT_EQ(colours.back(), 0xEEEEEEEEu);
        }
    }
}

TEST(ScanOut, ColourFrameIsThePaletteOfTheColourNumbersInEitherOrder) {
    EXPECT_EQ(packColour({0xFF, 0x28, 0x00}, ByteOrder::Argb), 0xFFFF2800u);
    const std::uint32_t rgba = packColour({0xFF, 0x28, 0x01}, ByteOrder::Rgba);
    std::array<std::uint8_t, 4> bytes;
    std::memcpy(bytes.data(), &rgba, 4);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0xFF, 0x28, 0x01, 0xFF}));

    Machine m;
    for (int mode : {12, 0}) {
        m.basic.screen(mode);
        if (mode == 12) fillPlanes(m, 99);
        if (mode == 0) m.basic.print("A\x01");
        m.vga.setDac(m.vga.attribute(3), 63, 10, 0);
        m.vga.setOverscan(2);
        ScreenImage image;
        scanOut(m, image);
        for (ByteOrder order : {ByteOrder::Argb, ByteOrder::Rgba}) {
            SCOPED_TRACE(mode * 10 + int(order));
            ColourFrame frame;
            scanOutColour(m, frame, order);
            ASSERT_EQ(frame.width, image.width);
            ASSERT_EQ(frame.height, image.height);
            EXPECT_EQ(frame.textMode, image.textMode);
            EXPECT_EQ(frame.border, image.border);
            ASSERT_EQ(frame.pixels.size(), image.pixels.size());
            for (std::size_t i = 0; i < image.pixels.size(); ++i)
                ASSERT_EQ(frame.pixels[i], packColour(image.palette[image.pixels[i]], order)) << i;
        }
    }
}

TEST(ScanOut, SnapshotShowsWhatTheScreenShows) {
    struct Case {
        const char* what;
        int mode;
        void (*change)(Machine&);
        bool same;
    };
    const Case cases[] = {
        {"nothing", 12, [](Machine&) {}, true},
        {"one plane bit", 12, [](Machine& m) { m.vga.planes()[38399] ^= 0x00010000u; }, false},
        {"a colour", 12, [](Machine& m) { m.vga.setDac(m.vga.attribute(5), 1, 2, 3); }, false},
        {"the border only", 12, [](Machine& m) { m.vga.setOverscan(9); }, true},
        {"beyond the shown planes", 12, [](Machine& m) { m.vga.planes()[38400] ^= 1u; }, true},
        {"the mode", 12, [](Machine& m) { m.basic.screen(0); }, false},
        {"a character", 0, [](Machine& m) { m.basic.print("B"); }, false},
        {"a text colour", 0, [](Machine& m) { m.vga.setDac(m.vga.attribute(7), 0, 0, 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.basic.screen(c.mode);
        if (c.mode == 12) fillPlanes(m, 3);
        if (c.mode == 0) m.basic.print("A\x01");
        ScreenSnapshot before, after;
        snapshot(m, before);
        c.change(m);
        snapshot(m, after);
        EXPECT_EQ(sameScreen(before, after), c.same);
        ScreenImage direct, fromSnapshot;
        scanOut(m, direct);
        scanOut(after, fromSnapshot);
        EXPECT_EQ(fromSnapshot.width, direct.width);
        EXPECT_EQ(fromSnapshot.height, direct.height);
        EXPECT_EQ(fromSnapshot.textMode, direct.textMode);
        EXPECT_EQ(fromSnapshot.palette, direct.palette);
        EXPECT_EQ(fromSnapshot.border, direct.border);
        EXPECT_EQ(fromSnapshot.pixels, direct.pixels);
    }
}

} // namespace
} // namespace zk
