// The pacing both paced hosts share, driven by a fake clock: virtual and wall time are
// numbers the test moves.
#include <gtest/gtest.h>

#include "host/common/pacer.h"

namespace zk {
namespace {

constexpr std::uint64_t kMs = 1'000'000;
constexpr Pacer::Naps kWindowNaps{12 * kMs, 30 * kMs, 120 * kMs};

// A host whose machine does its work in no wall time and whose naps last exactly as long as
// asked: the wall clock moves only by naps and by what the test adds.
struct FakeHost {
    std::uint64_t virtualNs = 5'000 * kMs; // the machine's clock need not start at 0
    std::uint64_t wallNs = 777 * kMs;
    Pacer pacer{kWindowNaps, virtualNs, wallNs};
    int naps = 0;
    std::uint64_t napped = 0;

    // One host turn after `work` of virtual time: naps until the pacer says run on.
    void turn(std::uint64_t work, bool still = false) {
        virtualNs += work;
        while (const std::uint64_t ns = pacer.napFor(virtualNs, wallNs, still)) {
            wallNs += ns;
            napped += ns;
            ++naps;
        }
    }
    std::int64_t lead() const {
        return std::int64_t(virtualNs - 5'000 * kMs) - std::int64_t(wallNs - 777 * kMs);
    }
};

TEST(Pacer, NapsAreFewAndLongAndKeepTheMachineWithinTheirLength) {
    struct Case {
        bool still;
        int maxNaps;            // over 1 s of virtual time in 1 ms turns
        std::int64_t maxLeadNs; // how far ahead the machine may end up
    };
    for (const Case c : {Case{false, 80, 12 * kMs}, Case{true, 10, 120 * kMs}}) {
        FakeHost h;
        for (int i = 0; i < 1000; ++i) h.turn(kMs, c.still);
        EXPECT_LE(h.naps, c.maxNaps) << c.still;
        EXPECT_GE(h.naps, 5) << c.still;
        EXPECT_GE(h.lead(), 0) << c.still;
        EXPECT_LE(h.lead(), c.maxLeadNs) << c.still;
    }
}

TEST(Pacer, OneNapIsAtMostTheLongestAndNoneBelowTheShortest) {
    const std::pair<std::uint64_t, std::uint64_t> leads[] = {
        {11 * kMs, 0}, {12 * kMs, 0}, {20 * kMs, 20 * kMs}, {400 * kMs, 30 * kMs}};
    for (const auto& [lead, nap] : leads) {
        Pacer p(kWindowNaps, 0, 0);
        EXPECT_EQ(p.napFor(lead, 0), nap) << lead;
    }
    Pacer still(kWindowNaps, 0, 0);
    EXPECT_EQ(still.napFor(100 * kMs, 0, true), 0u);
    EXPECT_EQ(still.napFor(400 * kMs, 0, true), 120 * kMs);
    // Without a length for still screens they nap as any other.
    Pacer page({25 * kMs, 30 * kMs}, 0, 0);
    EXPECT_EQ(page.napFor(28 * kMs, 0, true), 28 * kMs);
}

TEST(Pacer, LagBeyondTheLimitIsForgottenAndAHugeLeadRebased) {
    // The process was stopped for 3 s: it catches up only the last 250 ms of it.
    FakeHost stopped;
    stopped.wallNs += 3'000 * kMs;
    stopped.turn(kMs);
    EXPECT_EQ(stopped.napped, 0u);
    stopped.turn(300 * kMs);
    EXPECT_EQ(stopped.napped, 50 * kMs);
    // Scenes skipped unseen ran 20 s ahead: from there on virtual and wall time run together.
    FakeHost skipped;
    skipped.turn(20'000 * kMs);
    EXPECT_EQ(skipped.naps, 0);
    skipped.turn(20 * kMs);
    EXPECT_EQ(skipped.naps, 1);
    EXPECT_EQ(skipped.wallNs, 777 * kMs + 20 * kMs);
}

TEST(Pacer, APauseIsNotCaughtUpAndAKeyDropsTheLead) {
    FakeHost paused;
    paused.turn(10 * kMs);
    paused.wallNs += 5'000 * kMs;
    paused.pacer.hold(5'000 * kMs);
    paused.turn(20 * kMs); // 30 ms ahead, as before the pause
    EXPECT_EQ(paused.naps, 1);
    Pacer keyed(kWindowNaps, 0, 0);
    ASSERT_EQ(keyed.napFor(25 * kMs, 0), 25 * kMs);
    keyed.dropLead(25 * kMs, 0);
    EXPECT_EQ(keyed.napFor(25 * kMs, 0), 0u);
    EXPECT_EQ(keyed.napFor(45 * kMs, 0), 20 * kMs);
}

TEST(Pacer, AFasterRateNapsAQuarterAsLong) {
    FakeHost h;
    h.pacer.setRate(4, h.virtualNs, h.wallNs);
    for (int i = 0; i < 1000; ++i) h.turn(kMs);
    EXPECT_GE(h.napped, 240 * kMs);
    EXPECT_LE(h.napped, 250 * kMs);
}

TEST(Pacer, AKeyReadWithNoWorkSinceTheLastIsIdle) {
    Pacer p(kWindowNaps, 0, 0);
    EXPECT_FALSE(p.idleKeyRead(1'000, false)); // much work since the start
    EXPECT_TRUE(p.idleKeyRead(1'000 + Pacer::kIdleReadWork - 1, false));
    EXPECT_FALSE(p.idleKeyRead(1'000 + 3 * Pacer::kIdleReadWork, false));
    EXPECT_FALSE(p.idleKeyRead(1'000 + 3 * Pacer::kIdleReadWork + 1, true)); // a key waits
}

} // namespace
} // namespace zk
