/*
 * Checks that a wait skipped over in one jump cannot be told from the same wait polled round by
 * round. Each test runs both ways from equal starting states, on two clocks or two machines, and
 * compares what they leave behind: the time, the sync points, the keys, the count of reads or the
 * picture. The first test does this for the bare clock, and the later ones for tick waits,
 * scripted keys and the automatic Enter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/helpers.h"
#include "host/common/headless_host.h"
#include "host/common/key_script.h"
#include "platform/machine.h"

namespace zk {
namespace {

// Records the virtual time of every sync point, so that a jumped wait must hand the host its
// turns exactly where the polling loop would have.
struct SyncLog : ClockListener {
    // Must be set before the clock gets this listener, as the callback reads through it.
    Clock* clock = nullptr;
    std::vector<std::uint64_t> at;
    void onClockSync() override { at.push_back(clock->work()); }
};

TEST(ClockRepeat, MatchesTheRoundByRoundLoop) {
    struct Case {
        std::uint64_t start, rounds, before, after, interval;
    };
    // The cases include no rounds at all, a round with no time before or after, a sync interval of
    // 1, and intervals that rounds do not divide evenly, such as rounds of 5 against 7.
    for (const Case& c : {Case{0, 0, 80, 1000, 10'000}, Case{0, 50'000, 80, 1000, 10'000},
                          Case{7, 123'457, 20'000, 0, 10'000'000}, Case{9'999, 3, 1, 0, 1},
                          Case{0, 999, 0, 5, 7}}) {
        Clock polled, jumped;
        SyncLog polledLog, jumpedLog;
        polledLog.clock = &polled;
        jumpedLog.clock = &jumped;
        // Charged before the listeners are set, so the starting offset itself is not logged.
        polled.charge(c.start);
        jumped.charge(c.start);
        polled.setListener(&polledLog, c.interval);
        jumped.setListener(&jumpedLog, c.interval);
        for (std::uint64_t i = 0; i < c.rounds; ++i) {
            polled.advance(c.before);
            polled.charge(c.after);
        }
        // One call may take fewer rounds than asked and returns how many it took. That must be
        // from 1 to left: 0 would loop for ever, and more would wrap the unsigned count.
        std::uint64_t left = c.rounds;
        while (left > 0) left -= jumped.repeat(left, c.before, c.after);
        EXPECT_EQ(jumped.work(), polled.work()) << c.rounds;
        EXPECT_EQ(jumpedLog.at, polledLog.at) << c.rounds;
    }
}

// The tick wait as the processor runs it, one bus read per round.
void pollTicks(Machine& m, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // Only a change of this byte matters, not its size, so the wrap from 255 to 0, which 300
        // ticks must pass, counts as one tick like the others.
        const std::uint8_t first = m.memory.read8(Bios::kDataSegment, Bios::kTicks);
        while (m.memory.read8(Bios::kDataSegment, Bios::kTicks) == first) {
        }
    }
}

// Both machines draw the same box before the wait and the same line after it, so a difference the
// wait leaves in the drawing or its timing can show up too.
TEST(IdleWait, LongTickWaitJumpedEqualsPolled) {
    Machine polled, jumped;
    SyncLog polledLog, jumpedLog;
    polledLog.clock = &polled.clock;
    jumpedLog.clock = &jumped.clock;
    polled.clock.setListener(&polledLog, 10'000'000);
    jumped.clock.setListener(&jumpedLog, 10'000'000);
    Engine e(jumped);
    for (Machine* m : {&polled, &jumped}) {
        m->basic.screen(12);
        m->basic.line(10, 10, 300, 200, 4, LineKind::FilledBox);
    }
    pollTicks(polled, 300);
    WaitTicks(e, 300);
    for (Machine* m : {&polled, &jumped}) m->basic.line(0, 0, 639, 479, 14, LineKind::Segment);
    EXPECT_EQ(jumped.clock.now(), polled.clock.now());
    EXPECT_GE(jumped.clock.now(), 300 * kTickNs);
    EXPECT_EQ(jumpedLog.at, polledLog.at);
    EXPECT_EQ(jumped.memory.raw()[0x46C], polled.memory.raw()[0x46C]);
    EXPECT_TRUE(std::equal(jumped.vga.planes(), jumped.vga.planes() + Vga::kPlaneSize,
                           polled.vga.planes()));
}

// Counts key reads as the pace log does, skipped ones included.
class ReadCounter : public RunWatcher {
  public:
    // The key is ignored, so reads that found nothing count as well.
    void keyRead(const Machine&, std::uint64_t at, const Key*) override {
        if (reads == 0) first = at;
        ++reads;
    }
    // The time given is taken as that of the first skipped read, so that first matches the polled
    // run even when the wait begins with a jump.
    void keyReadsSkipped(const Machine&, std::uint64_t count, std::uint64_t at) override {
        if (reads == 0) first = at;
        reads += count;
    }
    std::uint64_t reads = 0, first = 0;
};

TEST(IdleWait, KeyWaitJumpedEqualsPolled) {
    for (const char* script : {"wait:4000,esc,a", "enter,wait:1,b"}) {
        std::vector<std::string> keys[2];
        std::uint64_t now[2], reads[2], first[2];
        // Index 0 holds the polled run and index 1 the jumped one, each on a fresh machine and
        // host.
        for (int jump = 0; jump < 2; ++jump) {
            Machine m;
            Engine e(m);
            HeadlessHost::Options o;
            std::string error;
            ASSERT_TRUE(parseKeyScript(script, o.keys, error));
            HeadlessHost host(m, o);
            ReadCounter counter;
            m.setHost(&host);
            m.addWatcher(&counter);
            // Starts the wait at a time that is not a whole millisecond.
            m.clock.advance(12'345'678);
            // Two rounds, as each script holds just two keys.
            for (int k = 0; k < 2; ++k) {
                FlushKeys(e);
                std::string key;
                if (jump) key = m.basic.waitKey();
                // When jumping, the condition fails at once and the key from waitKey() is kept.
                while (!jump && (key = m.basic.inkey()).empty()) {
                }
                keys[jump].push_back(key);
            }
            now[jump] = m.clock.now();
            reads[jump] = counter.reads;
            first[jump] = counter.first;
        }
        EXPECT_EQ(keys[1], keys[0]) << script;
        EXPECT_EQ(now[1], now[0]) << script;
        EXPECT_EQ(reads[1], reads[0]) << script;
        EXPECT_EQ(first[1], first[0]) << script;
    }
}

// Here no script is given: Enter must come by itself, no sooner than the 2.5 seconds set, and at
// the same time in both runs.
TEST(IdleWait, AutoEnterJumpedEqualsPolled) {
    std::uint64_t now[2];
    for (int jump = 0; jump < 2; ++jump) {
        Machine m;
        HeadlessHost::Options o;
        o.autoNs = 2'500'000'000;
        HeadlessHost host(m, o);
        m.setHost(&host);
        std::string key;
        if (jump) key = m.basic.waitKey();
        while (!jump && (key = m.basic.inkey()).empty()) {
        }
        EXPECT_EQ(key, "\r");
        now[jump] = m.clock.now();
    }
    EXPECT_EQ(now[1], now[0]);
    EXPECT_GE(now[0], 2'500'000'000u);
}

} // namespace
} // namespace zk
