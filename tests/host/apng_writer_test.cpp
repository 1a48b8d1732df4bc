// Animated PNGs read back by code that shares none of the writer's: a small reader of the
// animation chunks here (zlib for the CRCs and the compressed data), which plays the frames
// as a viewer does, and libpng, which reads the still image (Debian's does not play frames).
#include "host/image/apng_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "imageio/png_reader.h"

namespace zk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Rgb = img::Rgb;

// PNG stores its numbers with the high byte first, so these readers build them by shifts and don't
// depend on the host's byte order. The caller must have four readable bytes at p, two for get16.
std::uint32_t get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
std::uint16_t get16(const std::uint8_t* p) {
    return std::uint16_t(p[0] << 8 | p[1]);
}

// What play() gathers from a file for the tests to compare. plays starts at 1, so a file without
// an acTL chunk fails the test that wants 0.
struct Played {
    int width = 0, height = 0, depth = 0, colourType = 0;
    std::uint32_t plays = 1;
    std::string chunkOrder; // the types, one after another
    std::string text;       // the tEXt chunk's, keyword=text
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> alpha; // tRNS
    std::vector<int> delaysMs;
    std::vector<int> blends;                // fcTL blend_op of each frame
    std::vector<std::vector<Rgb>> canvases; // after each frame
};

// Plays the file; failures are test failures, and leave what was read so far.
Played play(const Bytes& file) {
    Played p;
    static const Bytes kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(file.size() > 8 && std::equal(kSignature.begin(), kSignature.end(), file.begin()));
    std::vector<Rgb> canvas;
    struct Control {
        int width = 0, height = 0, x = 0, y = 0, blend = 0;
    } control;
    std::uint32_t nextSequence = 0;
    Bytes data; // compressed data of the frame being read
    // Decodes the gathered data with the current control and paints it on the canvas. It has to
    // run before control is overwritten, since the size, place and blend belong to the frame whose
    // data is complete. The first fcTL comes before any data, so the call there returns at once.
    const auto finishFrame = [&] {
        if (data.empty()) return;
        const int bits = p.colourType == 2 ? 24 : p.depth;
        // Rows are padded to whole bytes and led by a filter byte: 5 pixels at depth 4 are 20
        // bits, so 3 bytes and 1 more, 4 in all.
        const std::size_t rowBytes = (std::size_t(control.width) * std::size_t(bits) + 7) / 8 + 1;
        // The spare byte lets a stream that is one byte too long unpack and then fail the size
        // check below; a longer one makes uncompress itself fail.
        Bytes raw(rowBytes * std::size_t(control.height) + 1);
        uLongf size = uLongf(raw.size());
        EXPECT_EQ(uncompress(raw.data(), &size, data.data(), uLong(data.size())), Z_OK);
        EXPECT_EQ(size, rowBytes * std::size_t(control.height));
        data.clear();
        for (int y = 0; y < control.height; ++y) {
            const std::uint8_t* row = raw.data() + std::size_t(y) * rowBytes;
            EXPECT_EQ(row[0], 0) << "filter";
            for (int x = 0; x < control.width; ++x) {
                Rgb c;
                bool opaque = true;
                if (p.colourType == 2) {
                    c = {row[1 + 3 * x], row[2 + 3 * x], row[3 + 3 * x]};
                } else {
                    // At depth 4 the left pixel of a pair sits in the high half of the byte: 0x3A
                    // gives 3 for even x and 10 for odd x.
                    const int v =
                        p.depth == 4 ? (row[1 + x / 2] >> (x % 2 ? 0 : 4)) & 15 : row[1 + x];
                    EXPECT_LT(std::size_t(v), p.palette.size());
                    // EXPECT_LT only records the failure, so this return keeps the palette lookup
                    // in bounds. The frame's canvas is then not stored, and the count of canvases
                    // comes out short.
                    if (std::size_t(v) >= p.palette.size()) return;
                    c = p.palette[std::size_t(v)];
                    // tRNS may hold fewer entries than the palette; colour numbers past its end
                    // are opaque.
                    opaque = std::size_t(v) >= p.alpha.size() || p.alpha[std::size_t(v)] == 255;
                    if (!opaque) {
                        EXPECT_EQ(p.alpha[std::size_t(v)], 0) << "half transparent";
                    }
                }
                // Blend 0 replaces what is on the canvas, transparent pixels included. With blend
                // 1 a transparent pixel leaves the earlier frame's colour standing, which is how
                // an unchanged pixel can be left out.
                if (opaque || control.blend == 0)
                    canvas[std::size_t((control.y + y) * p.width + control.x + x)] = c;
            }
        }
        // A copy is kept and the canvas itself goes on to the next frame, because a frame may
        // cover only part of the picture. This matches dispose 0, the one value accepted below.
        p.canvases.push_back(canvas);
    };
    // The first chunk follows the 8 signature bytes. A chunk takes 12 bytes besides its data:
    // length, type and CRC, four each.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = get32(&file[at]);
        if (at + 12 + length > file.size()) {
            ADD_FAILURE() << "chunk past the end";
            break;
        }
        const std::string type(file.begin() + long(at) + 4, file.begin() + long(at) + 8);
        const std::uint8_t* d = &file[at + 8];
        // The CRC covers the type and the data but not the length field, hence the start at at + 4
        // and the 4 added to the length.
        EXPECT_EQ(crc32(0, &file[at + 4], uInt(length + 4)), get32(d + length)) << type;
        at += 12 + length;
        p.chunkOrder += type;
        if (type == "IHDR") {
            p.width = int(get32(d));
            p.height = int(get32(d + 4));
            p.depth = d[8];
            p.colourType = d[9];
            canvas.assign(std::size_t(p.width) * std::size_t(p.height), Rgb{});
        } else if (type == "acTL") {
            p.plays = get32(d + 4);
        } else if (type == "PLTE") {
            // Stops before an incomplete triple, so a length that is no multiple of 3 is not read
            // past its end.
            for (std::uint32_t i = 0; i + 2 < length; i += 3)
                p.palette.push_back({d[i], d[i + 1], d[i + 2]});
        } else if (type == "tRNS") {
            p.alpha.assign(d, d + length);
        } else if (type == "tEXt") {
            p.text.assign(d, d + length);
            // A zero byte parts keyword and text in the chunk; turning it into '=' lets a test
            // compare both as one string.
            std::replace(p.text.begin(), p.text.end(), '\0', '=');
        } else if (type == "fcTL") {
            finishFrame();
            // fcTL and fdAT draw on one shared counter from 0, while IDAT carries no number. Two
            // frames run fcTL 0, IDAT, fcTL 1, fdAT 2.
            EXPECT_EQ(get32(d), nextSequence++);
            control = {int(get32(d + 4)), int(get32(d + 8)), int(get32(d + 12)), int(get32(d + 16)),
                       d[25]};
            EXPECT_LE(control.x + control.width, p.width);
            EXPECT_LE(control.y + control.height, p.height);
            EXPECT_EQ(d[24], 0) << "dispose";
            // The delay is a fraction of a second in two 16-bit numbers, numerator first: 6554
            // over 100 reads as 65540 ms.
            p.delaysMs.push_back(int(std::lround(1000.0 * get16(d + 20) / get16(d + 22))));
            p.blends.push_back(d[25]);
        } else if (type == "IDAT") {
            data.insert(data.end(), d, d + length);
        } else if (type == "fdAT") {
            // An fdAT begins with its sequence number, which is skipped so that only compressed
            // data is joined.
            EXPECT_EQ(get32(d), nextSequence++);
            data.insert(data.end(), d + 4, d + length);
        }
    }
    // No fcTL follows the last frame, so its data is decoded here.
    finishFrame();
    return p;
}

// One screen as handed to the writer: a byte a pixel, rows top first, each byte an index into the
// frame's own palette.
struct Frame {
    Bytes pixels;
    Palette16 palette;
    std::uint32_t delayMs = 20;
};

// Only red moves with the shift, and it wraps past 255; green and blue still tell the 16 entries
// apart.
Palette16 rainbow(int shift = 0) {
    Palette16 p{};
    for (int i = 0; i < 16; ++i)
        p[std::size_t(i)] = {std::uint8_t(16 * i + shift), std::uint8_t(255 - 8 * i),
                             std::uint8_t(i * 7)};
    return p;
}

// The canvas a viewer should have after this frame. Passing fewer rows than the frame holds gives
// the expected picture when the bottom is cut off.
std::vector<Rgb> shows(const Frame& f, int width, int rows) {
    std::vector<Rgb> out;
    for (std::size_t i = 0; i < std::size_t(width) * std::size_t(rows); ++i)
        out.push_back(f.palette[f.pixels[i]]);
    return out;
}

// With rows left at 0 the file keeps the full height, as the first test checks; otherwise only
// that many top rows are kept.
Bytes write(const std::vector<Frame>& frames, int width, int height, int rows = 0,
            const std::string& text = {}) {
    ApngWriter w;
    w.begin(width, height, text);
    for (const Frame& f : frames) EXPECT_TRUE(w.addFrame(f.pixels, f.palette, f.delayMs));
    return w.finish(rows);
}

// `count` frames of a bar moving along a band, over a background of stripes.
std::vector<Frame> movingBar(int width, int height, int count,
                             std::function<Palette16(int)> colours) {
    std::vector<Frame> frames;
    for (int k = 0; k < count; ++k) {
        Frame f{Bytes(std::size_t(width) * std::size_t(height)), colours(k),
                20u + 10u * std::uint32_t(k % 3)};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The bar is 9 wide and steps by 5, so neighbouring frames overlap by 4 columns.
                // It uses colour 14 and the stripes 0 to 11, which leaves 12, 13 and 15 unused.
                const bool bar = y >= height / 3 && y < height / 2 && x >= 5 * k && x < 5 * k + 9;
                f.pixels[std::size_t(y * width + x)] =
                    std::uint8_t(bar ? 14 : (x / 4 + y / 8) % 12);
            }
        frames.push_back(std::move(f));
    }
    return frames;
}

TEST(ApngWriter, PlaysBackTheFramesWithTheirDelays) {
    const int w = 64, h = 48;
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        int depth, colourType; // of the file
    };
    // In the last case the 12 stripe colours take 30 different reds, 360 colours in all, so the
    // file must turn to plain RGB.
    const Case cases[] = {
        {"one palette", movingBar(w, h, 9, [](int) { return rainbow(); }), 4, 3},
        {"one frame", movingBar(w, h, 1, [](int) { return rainbow(); }), 4, 3},
        // Colour 3 fades: the palette grows past 16 colours.
        {"fading colour",
         movingBar(w, h, 8,
                   [](int k) {
                       Palette16 p = rainbow();
                       // Eight reds from 0 to 210 come on top of the other colours shown, too many
                       // for 4 bits a pixel.
                       p[3] = {std::uint8_t(30 * k), 0, 0};
                       return p;
                   }),
         8, 3},
        // Every colour changes every frame: more than 256 colours in all.
        {"beyond a palette", movingBar(w, h, 30, [](int k) { return rainbow(k + 1); }), 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = write(c.frames, w, h);
        // Writing the same frames twice must give identical files, so nothing such as a time may
        // get into the output.
        EXPECT_EQ(file, write(c.frames, w, h)) << "not the same bytes";
        const Played p = play(file);
        std::string frames = "fcTLIDAT";
        for (std::size_t k = 1; k < c.frames.size(); ++k) frames += "fcTLfdAT";
        // The order allows one data chunk a frame. A tRNS is accepted but not demanded, since the
        // expected string takes its presence from what was read.
        EXPECT_EQ(p.chunkOrder, std::string("IHDRacTL") + (c.colourType == 3 ? "PLTE" : "") +
                                    (p.alpha.empty() ? "" : "tRNS") + frames + "IEND");
        EXPECT_EQ(p.width, w);
        EXPECT_EQ(p.height, h);
        EXPECT_EQ(p.depth, c.depth);
        EXPECT_EQ(p.colourType, c.colourType);
        EXPECT_EQ(p.plays, 0u) << "loops for ever";
        ASSERT_EQ(p.canvases.size(), c.frames.size());
        for (std::size_t k = 0; k < c.frames.size(); ++k) {
            EXPECT_EQ(p.delaysMs[k], int(c.frames[k].delayMs)) << "frame " << k;
            EXPECT_TRUE(p.canvases[k] == shows(c.frames[k], w, h)) << "frame " << k;
        }
    }
}

TEST(ApngWriter, KeepsOnlyWhatChangesAndLengthensWhatDoesNot) {
    const int w = 80, h = 60;
    std::vector<Frame> frames = movingBar(w, h, 3, [](int) { return rainbow(); });
    // The same screen again (another colour number that looks alike included): no frame of
    // its own, the one before shows longer.
    Frame again = frames.back();
    Palette16 twin = again.palette;
    twin[15] = twin[14];
    again.palette = twin;
    // No pixel used 15 before, so the swap changes the numbers but not one visible colour.
    std::replace(again.pixels.begin(), again.pixels.end(), std::uint8_t(14), std::uint8_t(15));
    again.delayMs = 100;
    frames.push_back(again);
    // A pixel in the last row, dropped with the rows below the height kept.
    Frame low = again;
    // This pixel was 2: column 79 gives 19, row 59 gives 7, and 26 % 12 is 2. So the screens
    // differ only in the row that is cut.
    low.pixels.back() = 1;
    low.delayMs = 7;
    frames.push_back(low);
    const Played p = play(write(frames, w, h, h - 1, "version 1\nkeys wait:500,enter"));
    EXPECT_EQ(p.text, "Comment=version 1\nkeys wait:500,enter");
    EXPECT_EQ(p.height, h - 1);
    // The third frame's own 40 ms takes in the 100 of the repeated screen and the 7 of the one
    // that differs only below the cut.
    EXPECT_EQ(p.delaysMs, (std::vector<int>{20, 30, 40 + 100 + 7}));
    ASSERT_EQ(p.canvases.size(), 3u);
    EXPECT_TRUE(p.canvases.back() == shows(low, w, h - 1));
}

TEST(ApngWriter, DelaysLongerThanAFractionOfMillisecondsHold) {
    std::vector<Frame> frames = movingBar(16, 12, 4, [](int) { return rainbow(); });
    // 65535 is the longest delay a 16-bit numerator holds in thousandths. 65536 comes back rounded
    // to 65540, and 700'000 is 70000 hundredths, still too many, so it needs a coarser unit yet
    // and loses nothing by it.
    const std::uint32_t delays[] = {1, 65535, 65536, 700'000};
    for (std::size_t k = 0; k < frames.size(); ++k) frames[k].delayMs = delays[k];
    const Played p = play(write(frames, 16, 12));
    EXPECT_EQ(p.delaysMs, (std::vector<int>{1, 65535, 65540, 700'000}));
}

TEST(ApngWriter, LibpngReadsTheFirstFrameAsTheImage) {
    const std::vector<Frame> frames = movingBar(40, 30, 5, [](int k) {
        Palette16 p = rainbow();
        p[2] = {std::uint8_t(k), 1, 2};
        return p;
    });
    const Bytes file = write(frames, 40, 30);
    const auto path = std::filesystem::path(testing::TempDir()) / "zk_apng_still.png";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before libpng opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::string error;
    const auto still = img::readPng(path.string(), error);
    ASSERT_TRUE(still) << error;
    EXPECT_EQ(still->indices, frames[0].pixels) << "the still image's values are colour numbers";
    // Later frames add shades of colour 2, so the palette may be longer than 16. It must not be
    // shorter, or the comparison below would run past its end.
    ASSERT_GE(still->palette.size(), 16u);
    EXPECT_TRUE(
        std::equal(frames[0].palette.begin(), frames[0].palette.end(), still->palette.begin()));
    std::filesystem::remove(path);
}

TEST(ApngWriter, RefusesWhatItCannotShow) {
    ApngWriter w;
    const Bytes pixels(12, 0);
    EXPECT_FALSE(w.addFrame(pixels, rainbow(), 10)) << "not begun";
    w.begin(4, 3);
    EXPECT_TRUE(w.finish().empty()) << "no frame";
    w.begin(4, 3);
    EXPECT_FALSE(w.addFrame(Bytes(11, 0), rainbow(), 10)) << "too few pixels";
    Bytes high = pixels;
    // Colour numbers run from 0 to 15, so 16 is the first that the palette has no entry for.
    high[5] = 16;
    EXPECT_FALSE(w.addFrame(high, rainbow(), 10)) << "not a colour number";
    // Refused frames must not count, or a later finish() would take them for pictures.
    EXPECT_EQ(w.frameCount(), 0);
    w.begin(0, 3);
    EXPECT_FALSE(w.addFrame(pixels, rainbow(), 10)) << "no size";
}

} // namespace
} // namespace zk
