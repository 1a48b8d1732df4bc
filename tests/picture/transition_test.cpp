// What the screen shows while a picture loads: the clock's listener samples the DAC and the
// planes at every step of virtual time.
#include "picture/vgxload.h"

#include "picture_fixture.h"

namespace zk::test {
namespace {

struct Sample {
    Palette dac;
    int planesShown; // how many of the picture's planes have reached display memory
    bool operator==(const Sample&) const = default;
};

class Recorder : public ClockListener {
  public:
    explicit Recorder(Machine& m) : m_(m) {}
    void onClockSync() override {
        Sample s{{}, 0};
        for (int n = 0; n < 16; ++n)
            for (int c = 0; c < 3; ++c)
                s.dac[std::size_t(3 * n + c)] = m_.vga.dac(n)[std::size_t(c)];
        // Plane k of the test picture starts with the byte 0x10 + k; the old screen is 0.
        while (s.planesShown < 4 &&
               std::uint8_t(m_.vga.planes()[0] >> (8 * s.planesShown)) == 0x10 + s.planesShown)
            ++s.planesShown;
        if (samples.empty() || !(samples.back() == s)) samples.push_back(s);
    }
    std::vector<Sample> samples;

  private:
    Machine& m_;
};

class Transition : public PictureTest {
  protected:
    Transition() {
        VgxStream file(filePalette);
        for (std::uint16_t k = 0; k < 4; ++k) file.word(std::uint16_t(0x3300 + 0x10 + k)).end();
        writeFile("PIC.VGX", file.bytes);
        setDac(oldPalette);
    }
    std::vector<Sample> run(std::int16_t transition) {
        Recorder recorder(m);
        m.clock.setListener(&recorder, 1);
        VGXLOAD(m, "PIC", transition);
        recorder.onClockSync();
        m.clock.setListener(nullptr, 0);
        return recorder.samples;
    }
    static std::size_t firstWith(const std::vector<Sample>& samples, int planes) {
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (samples[i].planesShown >= planes) return i;
        throw std::runtime_error("never drawn");
    }
    // The sixteen colours all in the colour of DAC register 0.
    Palette blank() const {
        Palette p{};
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = oldPalette[i % 3];
        return p;
    }
    // Step k of 64 from `from` to `to`, in exact integer arithmetic.
    static Palette step(const Palette& from, const Palette& to, int k) {
        Palette p{};
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = std::uint8_t((64 * from[i] + k * (to[i] - from[i])) / 64);
        return p;
    }
    // Steps 1 to `count` of a fade, without repeats.
    static std::vector<Palette> steps(const Palette& from, const Palette& to, int count) {
        std::vector<Palette> out;
        for (int k = 1; k <= count; ++k)
            if (Palette p = step(from, to, k); out.empty() || out.back() != p) out.push_back(p);
        return out;
    }
    // Whether `wanted` turns up in order among samples [begin, end). The samples hold every
    // palette the DAC showed, and also the mixtures while a block write is under way.
    static bool shownInOrder(const std::vector<Sample>& samples, std::size_t begin, std::size_t end,
                             const std::vector<Palette>& wanted) {
        std::size_t next = 0;
        for (std::size_t i = begin; i < end && next < wanted.size(); ++i)
            if (samples[i].dac == wanted[next]) ++next;
        return next == wanted.size();
    }
    static std::array<std::uint8_t, 3> colour1(const Palette& p) { return {p[3], p[4], p[5]}; }

    // DAC 0 is (50, 7, 31): colours fall to it in some components and rise in others.
    const Palette oldPalette = [] {
        Palette p = distinctPalette(17);
        p[0] = 50, p[1] = 7, p[2] = 31;
        return p;
    }();
    const Palette filePalette = distinctPalette(3);
};

TEST_F(Transition, OtherValuesDrawPlaneByPlaneUnderTheOldPalette) {
    for (std::int16_t transition : std::vector<std::int16_t>{0, 5, -1}) {
        const auto samples = run(transition);
        int planes = 0;
        for (const Sample& s : samples) {
            if (s.planesShown < 4) {
                EXPECT_EQ(s.dac, oldPalette) << "transition " << transition;
            }
            // One plane at a time, each whole before the next.
            ASSERT_TRUE(s.planesShown == planes || s.planesShown == planes + 1);
            planes = s.planesShown;
        }
        EXPECT_EQ(planes, 4);
        EXPECT_EQ(samples.back().dac, filePalette);
        // The switch to the file palette comes after the last plane.
        EXPECT_EQ(samples[firstWith(samples, 4)].dac, oldPalette);
        setDac(oldPalette);
        m.basic.cls();
    }
}

TEST_F(Transition, BlankAndFadeOutReachTheColourOfDac0BeforeDrawing) {
    for (std::int16_t transition : std::vector<std::int16_t>{1, 2, 3, 4}) {
        const auto samples = run(transition);
        EXPECT_EQ(samples[firstWith(samples, 1)].dac, blank()) << "transition " << transition;
        EXPECT_EQ(samples.back().dac, filePalette) << "transition " << transition;
        setDac(oldPalette);
        m.basic.cls();
    }
}

TEST_F(Transition, FadesStepInSixtyFourthsRoundedDown) {
    // Colour 1 fades out from (40, 5, 34) to DAC 0's (50, 7, 31), then in to (26, 55, 20).
    using C = std::array<std::uint8_t, 3>;
    EXPECT_EQ(colour1(step(oldPalette, blank(), 1)), (C{40, 5, 33}));
    EXPECT_EQ(colour1(step(oldPalette, blank(), 32)), (C{45, 6, 32}));
    EXPECT_EQ(colour1(step(oldPalette, blank(), 64)), (C{50, 7, 31}));
    EXPECT_EQ(colour1(step(blank(), filePalette, 1)), (C{49, 7, 30}));
    EXPECT_EQ(colour1(step(blank(), filePalette, 32)), (C{38, 31, 25}));
    EXPECT_EQ(colour1(step(blank(), filePalette, 63)), (C{26, 54, 20}));

    const auto fadeOut = steps(oldPalette, blank(), 64);
    const auto fadeIn = steps(blank(), filePalette, 63);
    for (std::int16_t transition : std::vector<std::int16_t>{3, 4}) {
        SCOPED_TRACE(transition);
        const auto samples = run(transition);
        const std::size_t firstPlane = firstWith(samples, 1), lastPlane = firstWith(samples, 4);
        EXPECT_TRUE(shownInOrder(samples, 0, firstPlane, fadeOut));
        EXPECT_EQ(shownInOrder(samples, lastPlane, samples.size(), fadeIn), transition == 4);
        EXPECT_EQ(samples.back().dac, filePalette);
        setDac(oldPalette);
        m.basic.cls();
    }
}

} // namespace
} // namespace zk::test
