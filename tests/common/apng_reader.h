// Plays an animated PNG as a viewer does, with code that shares none of the writer's: the
// animation chunks read here, zlib for the CRCs and the compressed data. Debian's libpng
// reads only the still image.
#pragma once
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zk::testing {

using Bytes = std::vector<std::uint8_t>;
using Rgb = std::array<std::uint8_t, 3>;

// PNG stores numbers with the highest byte first: 00 00 02 80 gives 640. The casts come before the
// shifts because a byte of 0x80 or more, promoted to int, would be shifted into the sign bit.
inline std::uint32_t get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
inline std::uint16_t get16(const std::uint8_t* p) {
    return std::uint16_t(p[0] << 8 | p[1]);
}

// Filled as the chunks come by. When `afterFrame` is called, the last entries of `delaysMs` and
// `blends` belong to the frame just drawn, because a frame is finished before the next fcTL adds
// its own.
struct PlayedApng {
    int width = 0, height = 0, depth = 0, colourType = 0;
    std::uint32_t plays = 1;
    std::string chunkOrder; // the types, one after another
    std::string text;       // the tEXt chunk's, keyword=text
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> alpha; // tRNS
    std::vector<int> delaysMs;
    std::vector<int> blends; // fcTL blend_op of each frame
    std::vector<Rgb> canvas; // after the latest frame
};

// Plays the file, `afterFrame` (when given) seeing each frame's picture; failures are test
// failures, and leave what was read so far.
inline PlayedApng playApng(const Bytes& file,
                           const std::function<void(const PlayedApng&)>& afterFrame = {}) {
    PlayedApng p;
    std::vector<Rgb>& canvas = p.canvas;
    static const Bytes kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(file.size() > 8 && std::equal(kSignature.begin(), kSignature.end(), file.begin()));
    struct Control {
        int width = 0, height = 0, x = 0, y = 0, blend = 0;
    } control;
    std::uint32_t nextSequence = 0;
    Bytes data; // compressed data of the frame being read
    // Unpacks the collected data and draws it at the place `control` names. It returns at once
    // when nothing was collected, as at the first fcTL, so no empty frame is reported.
    const auto finishFrame = [&] {
        if (data.empty()) return;
        const int bits = p.colourType == 2 ? 24 : p.depth;
        // Bits are rounded up to whole bytes, plus one for the filter type that leads each row.
        // Five pixels at depth 4 take 20 bits, so 3 + 1 = 4 bytes.
        const std::size_t rowBytes = (std::size_t(control.width) * std::size_t(bits) + 7) / 8 + 1;
        // The spare byte lets a stream that is one byte too long unpack fully, so that the size
        // check below shows the excess.
        Bytes raw(rowBytes * std::size_t(control.height) + 1);
        uLongf size = uLongf(raw.size());
        EXPECT_EQ(uncompress(raw.data(), &size, data.data(), uLong(data.size())), Z_OK);
        EXPECT_EQ(size, rowBytes * std::size_t(control.height));
        data.clear();
        for (int y = 0; y < control.height; ++y) {
            const std::uint8_t* row = raw.data() + std::size_t(y) * rowBytes;
            // No row filter is undone here, so a row of any other type would be read as wrong
            // pixels.
            EXPECT_EQ(row[0], 0) << "filter";
            for (int x = 0; x < control.width; ++x) {
                Rgb c;
                bool opaque = true;
                if (p.colourType == 2) {
                    c = {row[1 + 3 * x], row[2 + 3 * x], row[3 + 3 * x]};
                } else {
                    // At depth 4 the left pixel sits in the high half of the byte: 0x5C gives 5
                    // for even x and 12 for odd x.
                    const int v =
                        p.depth == 4 ? (row[1 + x / 2] >> (x % 2 ? 0 : 4)) & 15 : row[1 + x];
                    EXPECT_LT(std::size_t(v), p.palette.size());
                    if (std::size_t(v) >= p.palette.size()) return;
                    c = p.palette[std::size_t(v)];
                    // tRNS may be shorter than the palette; entries beyond its end are opaque.
                    opaque = std::size_t(v) >= p.alpha.size() || p.alpha[std::size_t(v)] == 255;
                    if (!opaque) {
                        EXPECT_EQ(p.alpha[std::size_t(v)], 0) << "half transparent";
                    }
                }
                // Blend 0 replaces the canvas even with a transparent entry's colour, as the
                // canvas keeps no alpha. Blend 1 leaves the old pixel under a transparent one.
                if (opaque || control.blend == 0)
                    canvas[std::size_t((control.y + y) * p.width + control.x + x)] = c;
            }
        }
        if (afterFrame) afterFrame(p);
    };
    // A chunk is a length, a type, the data and a CRC: 12 bytes besides the data. The condition
    // makes sure the length can be read, and the check below that the data and CRC are there too.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = get32(&file[at]);
        if (at + 12 + length > file.size()) {
            ADD_FAILURE() << "chunk past the end";
            break;
        }
        const std::string type(file.begin() + long(at) + 4, file.begin() + long(at) + 8);
        const std::uint8_t* d = &file[at + 8];
        // The CRC covers the type and the data but not the length field.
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
            for (std::uint32_t i = 0; i + 2 < length; i += 3)
                p.palette.push_back({d[i], d[i + 1], d[i + 2]});
        } else if (type == "tRNS") {
            p.alpha.assign(d, d + length);
        } else if (type == "tEXt") {
            p.text.assign(d, d + length);
            std::replace(p.text.begin(), p.text.end(), '\0', '=');
        } else if (type == "fcTL") {
            // Must run before `control` is overwritten, since the frame collected so far is drawn
            // with the old values.
            finishFrame();
            // fcTL and fdAT share one counter, while IDAT carries no number. With the first frame
            // in IDAT the order is fcTL 0, IDAT, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
            EXPECT_EQ(get32(d), nextSequence++);
            control = {int(get32(d + 4)), int(get32(d + 8)), int(get32(d + 12)), int(get32(d + 16)),
                       d[25]};
            EXPECT_LE(control.x + control.width, p.width);
            EXPECT_LE(control.y + control.height, p.height);
            // Dispose 0 leaves the canvas as it is for the next frame, the one way this player
            // handles.
            EXPECT_EQ(d[24], 0) << "dispose";
            // The delay is a fraction of a second: 5 over 100 gives 50 ms.
            p.delaysMs.push_back(int(std::lround(1000.0 * get16(d + 20) / get16(d + 22))));
            p.blends.push_back(d[25]);
        } else if (type == "IDAT") {
            data.insert(data.end(), d, d + length);
        } else if (type == "fdAT") {
            EXPECT_EQ(get32(d), nextSequence++);
            // The first four bytes are the sequence number; the rest continues the compressed
            // data.
            data.insert(data.end(), d + 4, d + length);
        }
    }
    // No fcTL follows the last frame to trigger its drawing.
    finishFrame();
    return p;
}

} // namespace zk::testing
