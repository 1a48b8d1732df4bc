#include "picture/vgx_decoder.h"

#include "picture/direct_decode.h"
#include "picture/marker_list.h"

#include <random>

#include "picture_fixture.h"

namespace zk::test {
namespace {

// Plays the decoder's operations onto four host planes, checking each against the plane.
class Planes final : public VgxDecoder::Sink {
  public:
    void store(std::uint32_t index, std::span<const std::uint8_t> words) override {
        ASSERT_EQ(words.size() % 2, 0u);
        if (!fits(index, std::uint32_t(words.size() / 2))) return;
        std::copy(words.begin(), words.end(), current.begin() + 2 * index);
    }
    void fill(std::uint32_t index, std::uint32_t count, std::uint16_t value) override {
        if (!fits(index, count)) return;
        for (std::uint32_t i = index; i < index + count; ++i) {
            current[2 * i] = std::uint8_t(value);
            current[2 * i + 1] = std::uint8_t(value >> 8);
        }
    }
    void planeDone(int plane) override {
        ASSERT_EQ(plane, int(done.size()));
        done.push_back(current);
    }

    std::vector<Plane> done;

  private:
    static bool fits(std::uint32_t index, std::uint32_t count) {
        EXPECT_GT(count, 0u);
        EXPECT_LE(index + count, vgx::kPlaneWords);
        return count > 0 && index + count <= vgx::kPlaneWords;
    }
    Plane current = Plane(vgx::kPlaneBytes, 0xEE);
};

std::vector<std::uint8_t> streamOf(const VgxStream& s) {
    return {s.bytes.begin() + vgx::kPaletteBytes, s.bytes.end()};
}

TEST(VgxDecoder, BlockSizeChangesNothing) {
    VgxStream file(Palette{});
    file.literals(3, 1).onesRun(5).zeroRun(2).literals(1, 9).end();
    file.onesRun(1).onesRun(0).literals(7, 3).end();
    file.literals(vgx::kPlaneWords - 1, 5).zeroRun(4).end();
    file.zeroRun(3).onesRun(65535).end();
    file.literals(5, 77);
    const auto stream = streamOf(file);

    Planes whole;
    VgxDecoder one(whole);
    const std::size_t interpreted = one.feed(stream);
    EXPECT_TRUE(one.finished());
    EXPECT_EQ(interpreted, (stream.size() - 10) / 2); // the five words after the end
    EXPECT_EQ(one.feed(stream), 0u);

    for (std::size_t blockBytes : {2u, 4u, 6u, 10u, 16384u}) {
        Planes split;
        VgxDecoder decoder(split);
        for (std::size_t at = 0; at < stream.size() && !decoder.finished(); at += blockBytes)
            decoder.feed(std::span(stream).subspan(at, std::min(blockBytes, stream.size() - at)));
        ASSERT_TRUE(decoder.finished()) << blockBytes;
        EXPECT_EQ(split.done, whole.done) << blockBytes;
    }
    EXPECT_EQ(wordOf(whole.done[0], 3), 0xFFFF);
    EXPECT_EQ(wordOf(whole.done[0], 8), 0x0000);
    EXPECT_EQ(wordOf(whole.done[0], 10), VgxStream::literalAt(9, 0));
    EXPECT_EQ(wordOf(whole.done[1], 0), 0xFFFF);
    EXPECT_EQ(wordOf(whole.done[1], 1), VgxStream::literalAt(3, 0));
    EXPECT_EQ(wordOf(whole.done[2], vgx::kPlaneWords - 1), 0x0000);
    EXPECT_EQ(wordOf(whole.done[3], vgx::kPlaneWords - 1), 0xFFFF);
}

// A sink that lends its plane buffer gets the same planes without a call per token.
class LentPlanes final : public VgxDecoder::Sink {
  public:
    void store(std::uint32_t, std::span<const std::uint8_t>) override { ADD_FAILURE(); }
    void fill(std::uint32_t, std::uint32_t, std::uint16_t) override { ADD_FAILURE(); }
    void planeDone(int) override {
        done.push_back(current);
        std::fill(current.begin(), current.end(), std::uint8_t(0xEE));
    }
    std::span<std::uint8_t> planeBytes() override { return current; }
    std::vector<Plane> done;

  private:
    Plane current = Plane(vgx::kPlaneBytes, 0xEE);
};

TEST(VgxDecoder, LentPlaneBufferDecodesAlike) {
    VgxStream file(Palette{});
    file.literals(3, 1).onesRun(5).zeroRun(2).literals(1, 9).end();
    file.onesRun(65535).literals(7, 3).end();
    file.literals(vgx::kPlaneWords + 10, 5).zeroRun(4).end();
    file.zeroRun(3).onesRun(2).literals(4, 6).end();
    const auto stream = streamOf(file);
    Planes called;
    VgxDecoder reference(called);
    reference.feed(stream);
    for (std::size_t blockBytes : {2u, 6u, 16384u}) {
        LentPlanes lent;
        VgxDecoder decoder(lent);
        for (std::size_t at = 0; at < stream.size() && !decoder.finished(); at += blockBytes)
            decoder.feed(std::span(stream).subspan(at, std::min(blockBytes, stream.size() - at)));
        EXPECT_EQ(lent.done, called.done) << blockBytes;
        EXPECT_EQ(decoder.bytesWritten(), reference.bytesWritten());
        EXPECT_EQ(decoder.bytesWritten(), 4u * vgx::kPlaneBytes);
    }
}

TEST(VgxDecoder, LentPlaneBufferDecodesManySpansAlike) {
    // Spans and runs of every short length, some long ones, and run counts that hold the
    // markers' own values; the planes overflow now and then.
    std::mt19937 gen(5);
    auto below = [&gen](unsigned n) { return unsigned(gen() % n); };
    VgxStream file(Palette{});
    const std::uint16_t markerCounts[] = {vgx::kEndOfPlane, vgx::kZeroRun, vgx::kOnesRun};
    for (int plane = 0; plane < 4; ++plane) {
        for (int span = 0; span < 700; ++span) {
            file.literals(below(8) == 0 ? 40 + below(300) : below(34), std::uint16_t(span));
            const auto count = std::uint16_t(below(40) == 0 ? markerCounts[below(3)] : below(20));
            if (below(2) == 0)
                file.zeroRun(count);
            else
                file.onesRun(count);
        }
        file.end();
    }
    const auto stream = streamOf(file);
    Planes called;
    VgxDecoder reference(called);
    reference.feed(stream);
    ASSERT_TRUE(reference.finished());
    for (std::size_t blockBytes : {2u, 30u, 1000u, 16384u}) {
        LentPlanes lent;
        VgxDecoder decoder(lent);
        for (std::size_t at = 0; at < stream.size() && !decoder.finished(); at += blockBytes)
            decoder.feed(std::span(stream).subspan(at, std::min(blockBytes, stream.size() - at)));
        EXPECT_EQ(lent.done, called.done) << blockBytes;
        EXPECT_EQ(decoder.bytesWritten(), reference.bytesWritten()) << blockBytes;
    }
}

TEST(VgxDecoder, NeverHandsOutAWordPastThePlane) {
    VgxStream file(Palette{});
    file.onesRun(65535).onesRun(65535).literals(3, 1).end();
    file.literals(vgx::kPlaneWords + 10, 2).zeroRun(1).end();
    Planes planes;
    VgxDecoder decoder(planes);
    decoder.feed(streamOf(file));
    ASSERT_EQ(planes.done.size(), 2u);
    EXPECT_EQ(decoder.plane(), 2);
    EXPECT_EQ(wordOf(planes.done[0], vgx::kPlaneWords - 1), 0xFFFF);
    EXPECT_EQ(wordOf(planes.done[1], vgx::kPlaneWords - 1),
              VgxStream::literalAt(2, vgx::kPlaneWords - 1));
}

// The marker list and the scan decode alike wherever the input starts and ends: spans that
// cross the list's stretches of 512 words or the plane's end, zero-length spans, runs longer
// than a store, counts that look like markers, a marker or a run's count as the last word.
TEST(DirectDecode, MarkerListAndScanAgreeWhereverTheInputIsCut) {
    if (!vgx::markerListAvailable()) GTEST_SKIP() << "the processor has no marker list";
    std::mt19937 gen(11);
    auto below = [&gen](unsigned n) { return unsigned(gen() % n); };
    VgxStream file(Palette{});
    const std::uint16_t markerCounts[] = {vgx::kEndOfPlane, vgx::kZeroRun, vgx::kOnesRun};
    for (int token = 0; token < 900; ++token) {
        const unsigned kind = below(20);
        file.literals(kind == 0  ? 500 + below(700)
                      : kind < 4 ? 33 + below(100)
                                 : below(40),
                      std::uint16_t(token));
        const auto count = std::uint16_t(kind == 1   ? markerCounts[below(3)]
                                         : kind == 2 ? 40 + below(3000)
                                                     : below(45));
        if (below(2) == 0)
            file.zeroRun(count);
        else
            file.onesRun(count);
        if (below(300) == 0) file.end();
    }
    const auto stream = streamOf(file);
    const std::size_t words = stream.size() / 2;
    const std::size_t cuts[] = {1, 2, 63, 64, 511, 512, 513, 1025, 4000, words};
    for (std::size_t from : {0u, 1u, 2u, 37u, 510u, 511u, 512u, 2049u}) {
        for (std::size_t length : cuts) {
            const std::size_t end = std::min(words, from + length);
            for (std::uint32_t index : {0u, 5u, vgx::kPlaneWords - 300, vgx::kPlaneWords}) {
                Plane scanned(vgx::kPlaneBytes, 0xEE), listed(vgx::kPlaneBytes, 0xEE);
                const auto a =
                    vgx::decodeByScanning(stream.data(), from, end, scanned.data(), index);
                const auto b =
                    vgx::decodeByMarkerList(stream.data(), from, end, listed.data(), index);
                SCOPED_TRACE(testing::Message() << from << ".." << end << " at " << index);
                ASSERT_EQ(a.word, b.word);
                ASSERT_EQ(a.index, b.index);
                // Past the decoded words both may leave scratch.
                ASSERT_TRUE(
                    std::equal(scanned.begin(), scanned.begin() + 2 * a.index, listed.begin()));
            }
        }
    }
}

} // namespace
} // namespace zk::test
