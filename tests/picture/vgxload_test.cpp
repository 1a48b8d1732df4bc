#include "picture/vgxload.h"

#include "picture/vgx_encoder.h"
#include "picture_fixture.h"
#include "platform/error.h"

namespace zk::test {
namespace {

class VgxLoad : public PictureTest {
  protected:
    // Loads `stream` as PIC.VGX over a scribbled screen.
    void load(const VgxStream& stream, std::int16_t transition = 0) {
        writeFile("PIC.VGX", stream.bytes);
        scribble(7);
        VGXLOAD(m, "PIC", transition);
    }
    void expectZeroFrom(int k, std::size_t firstWord) {
        const Plane p = plane(k);
        for (std::size_t i = firstWord; i < vgx::kPlaneWords; ++i)
            ASSERT_EQ(wordOf(p, i), 0) << "plane " << k << " word " << i;
    }
    void expectLiterals(int k, std::size_t from, std::size_t count, std::uint16_t first) {
        const Plane p = plane(k);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(wordOf(p, from + i), VgxStream::literalAt(first, std::uint32_t(i)))
                << "plane " << k << " word " << from + i;
    }

    const Palette filePalette = distinctPalette(5);
};

TEST_F(VgxLoad, SmallestFileClearsEveryPlaneAndSetsThePalette) {
    VgxStream file(filePalette);
    file.emptyPlanes(4);
    ASSERT_EQ(file.bytes.size(), 56u);
    writeFile("PIC.VGX", file.bytes);
    scribble(7);
    const auto before = allPlanes();
    VGXLOAD(m, "PIC", 0);
    for (int k = 0; k < 4; ++k) expectZeroFrom(k, 0);
    // Display memory past the picture is not touched.
    for (std::size_t i = vgx::kPlaneBytes; i < before.size(); ++i)
        ASSERT_EQ(m.vga.planes()[i], before[i]) << i;
    EXPECT_EQ(dac(), filePalette);
    EXPECT_EQ(m.vga.mapMask(), 0x08);
}

TEST_F(VgxLoad, PaletteOnlyFileChangesOnlyThePalette) {
    for (std::int16_t transition : std::vector<std::int16_t>{0, 1}) {
        writeFile("PIC.VGX", VgxStream(filePalette).bytes);
        scribble(3);
        const auto before = allPlanes();
        VGXLOAD(m, "PIC", transition);
        EXPECT_EQ(allPlanes(), before) << "transition " << transition;
        EXPECT_EQ(dac(), filePalette) << "transition " << transition;
    }
}

TEST_F(VgxLoad, RunMarkerEndingABlockTakesItsCountFromTheNext) {
    // The first block holds 8192 words: 8191 literals and the marker.
    for (const bool ones : {false, true}) {
        VgxStream file(filePalette);
        file.literals(8191, 1).word(ones ? vgx::kOnesRun : vgx::kZeroRun).word(300);
        file.literals(2, 40).end().emptyPlanes(3);
        load(file);
        expectLiterals(0, 0, 8191, 1);
        const Plane p = plane(0);
        for (std::size_t i = 8191; i < 8191 + 300; ++i)
            ASSERT_EQ(wordOf(p, i), ones ? 0xFFFF : 0x0000) << i;
        expectLiterals(0, 8491, 2, 40);
        expectZeroFrom(0, 8493);
        expectZeroFrom(1, 0);
    }
}

TEST_F(VgxLoad, PlaneOfExactly19200WordsNeedsNoFill) {
    VgxStream file(filePalette);
    file.literals(vgx::kPlaneWords, 9).end();
    file.literals(1, 500).end().emptyPlanes(2);
    load(file);
    expectLiterals(0, 0, vgx::kPlaneWords, 9);
    expectLiterals(1, 0, 1, 500);
    expectZeroFrom(1, 1);
}

TEST_F(VgxLoad, BytesAfterTheFourthMarkerChangeNothing) {
    VgxStream file(filePalette);
    file.onesRun(10).end().emptyPlanes(3);
    file.literals(100, 3).onesRun(500).end().word(0x1234);
    file.bytes.push_back(0x77);
    load(file);
    const Plane p = plane(0);
    for (std::size_t i = 0; i < 10; ++i) ASSERT_EQ(wordOf(p, i), 0xFFFF);
    expectZeroFrom(0, 10);
    for (int k = 1; k < 4; ++k) expectZeroFrom(k, 0);
    EXPECT_EQ(dac(), filePalette);
}

TEST_F(VgxLoad, PlaneThatRunsOverKeepsItsFirst19200Words) {
    VgxStream file(filePalette);
    // Literals past the end, then a run that starts past it.
    file.literals(vgx::kPlaneWords, 1).literals(5, 90).onesRun(1000).end();
    // A run that starts inside and ends outside.
    file.literals(19000, 2).onesRun(1000).end();
    file.literals(3, 60).end().end();
    load(file);
    expectLiterals(0, 0, vgx::kPlaneWords, 1);
    expectLiterals(1, 0, 19000, 2);
    const Plane p1 = plane(1);
    for (std::size_t i = 19000; i < vgx::kPlaneWords; ++i) ASSERT_EQ(wordOf(p1, i), 0xFFFF);
    expectLiterals(2, 0, 3, 60);
    expectZeroFrom(2, 3);
    expectZeroFrom(3, 0);
}

TEST_F(VgxLoad, FileEndingEarlyShowsTheFinishedPlanesAndKeepsTheOthers) {
    struct Tail {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Tail> tails = {
        {"literals", {0x11, 0x22, 0x33, 0x44}},
        {"run marker without its count", {0x88, 0x3E}},
        {"count split from its marker by the end", {0x89, 0x3E, 0x05}},
        {"odd byte", {0x55}},
        {"nothing", {}},
    };
    for (const Tail& tail : tails) {
        VgxStream file(filePalette);
        file.literals(50, 4).end().onesRun(7).end();
        file.bytes.insert(file.bytes.end(), tail.bytes.begin(), tail.bytes.end());
        writeFile("PIC.VGX", file.bytes);
        scribble(11);
        const Plane old2 = plane(2), old3 = plane(3);
        VGXLOAD(m, "PIC", 1);
        SCOPED_TRACE(tail.what);
        expectLiterals(0, 0, 50, 4);
        expectZeroFrom(0, 50);
        EXPECT_EQ(wordOf(plane(1), 6), 0xFFFF);
        expectZeroFrom(1, 7);
        EXPECT_EQ(plane(2), old2);
        EXPECT_EQ(plane(3), old3);
        EXPECT_EQ(dac(), filePalette);
    }
}

TEST_F(VgxLoad, MissingFileDrawsNothingAndStillRunsTheTransition) {
    const Palette old = distinctPalette(40);
    for (std::int16_t transition : std::vector<std::int16_t>{0, 1, 2, 3, 4, 7}) {
        setDac(old);
        scribble(5);
        const auto before = allPlanes();
        VGXLOAD(m, "NOFILE", transition);
        EXPECT_EQ(allPlanes(), before) << "transition " << transition;
        // The file palette stays as created, or holds what the fade-out read from the DAC.
        const Palette expected = transition == 3 || transition == 4 ? old : Palette{};
        EXPECT_EQ(dac(), expected) << "transition " << transition;
    }
}

TEST_F(VgxLoad, FileShorterThanItsPaletteFillsWhatItHolds) {
    const Palette old = distinctPalette(40);
    const std::vector<std::uint8_t> head(filePalette.begin(), filePalette.begin() + 10);
    for (std::int16_t transition : std::vector<std::int16_t>{1, 3}) {
        writeFile("PIC.VGX", head);
        setDac(old);
        scribble(5);
        const auto before = allPlanes();
        VGXLOAD(m, "PIC", transition);
        Palette expected = transition == 3 ? old : Palette{};
        std::copy(head.begin(), head.end(), expected.begin());
        EXPECT_EQ(dac(), expected) << "transition " << transition;
        EXPECT_EQ(allPlanes(), before);
    }
}

TEST_F(VgxLoad, OpensTheNameWithItsExtensionUpToSixtyCharacters) {
    VgxStream file(filePalette);
    file.emptyPlanes(4);
    writeFile("LASSEN3.VGX", file.bytes);
    VGXLOAD(m, "LASSEN3", 0);
    EXPECT_EQ(dac(), filePalette);

    for (const std::size_t length : {60u, 61u}) {
        const std::string name(length, 'n');
        writeFile(name + ".vgx", file.bytes);
        m.basic.paletteReset();
        VGXLOAD(m, name, 0);
        EXPECT_EQ(dac(), length == 60 ? filePalette : Palette{}) << length;
    }
}

TEST_F(VgxLoad, NulInTheNameOpensNothing) {
    // Without the check, "LASSEN3\0" would open LASSEN3, the extension cut off.
    writeFile("LASSEN3", VgxStream(filePalette).emptyPlanes(4).bytes);
    VGXLOAD(m, std::string("LASSEN3\0", 8), 0);
    EXPECT_EQ(dac(), Palette{});
}

TEST_F(VgxLoad, ReleasesItsWorkingStorage) {
    writeFile("PIC.VGX", VgxStream(filePalette).emptyPlanes(4).bytes);
    const std::uint32_t free = m.memory.largestFreeBlock();
    VGXLOAD(m, "PIC", 4);
    EXPECT_EQ(m.memory.largestFreeBlock(), free);
}

TEST(VgxLoadMemory, ShortageEndsTheRunWithOutOfMemory) {
    Machine m{MachineConfig{.heapParagraphs = 3000}}; // 48000 bytes
    m.basic.screen(12);
    try {
        VGXLOAD(m, "PIC", 1);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.code(), err::kOutOfMemory);
    }
}

TEST_F(VgxLoad, EncodedPictureComesBackExactly) {
    std::mt19937 gen(42);
    std::vector<std::uint8_t> planes(4 * vgx::kPlaneBytes);
    // Bands of 00h, FFh and noise, so that runs, literals and run ends all occur.
    for (std::size_t i = 0; i < planes.size();) {
        const std::size_t len = 1 + gen() % 300;
        const auto kind = std::uint32_t(gen() % 3);
        for (std::size_t j = 0; j < len && i < planes.size(); ++j, ++i)
            planes[i] = kind == 0 ? 0x00 : kind == 1 ? 0xFF : std::uint8_t(gen());
    }
    // Keep clear of marker words, which the encoder has to change.
    for (std::size_t i = 0; i + 1 < planes.size(); i += 2)
        if (vgx::isMarker(std::uint16_t(planes[i] | (planes[i + 1] << 8)))) planes[i + 1] ^= 1;
    writeFile("PIC.VGX", EncodeVgx(filePalette, planes));
    scribble(1);
    VGXLOAD(m, "PIC", 2);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(plane(k), Plane(planes.begin() + k * vgx::kPlaneBytes,
                                  planes.begin() + (k + 1) * vgx::kPlaneBytes))
            << "plane " << k;
    EXPECT_EQ(dac(), filePalette);
}

} // namespace
} // namespace zk::test
