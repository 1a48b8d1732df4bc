// The journal: what it writes as a key script reads back, and which chapter a moment shows.
#include "host/common/journal.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace zk {
namespace {

constexpr std::uint64_t kMs = 1'000'000;

// A key taken `waitMs` after the previous one (or the start) on the clock of `m`.
void take(Journal& journal, Machine& m, std::uint64_t waitMs) {
    m.clock.charge(waitMs * kMs);
    const Key enter{13, 0x1C};
    journal.keyRead(m, m.clock.now(), &enter);
}

TEST(Journal, WritesOnlyScriptsThatReadBack) {
    struct Case {
        std::uint64_t waitMs;
        bool readsBack;
    };
    for (const Case c : {Case{500, true}, Case{kLongestWaitMs, true},
                         Case{kLongestWaitMs + 1, false}, Case{3 * kLongestWaitMs, false}}) {
        SCOPED_TRACE(c.waitMs);
        Machine m;
        Journal journal;
        take(journal, m, 700);
        take(journal, m, c.waitMs);
        take(journal, m, 20);
        std::vector<ScriptedKey> keys;
        std::string error;
        const auto problem = journal.unscriptable();
        EXPECT_EQ(!problem, c.readsBack);
        if (!problem) {
            ASSERT_TRUE(parseKeyScript(journal.script(), keys, error)) << error;
            ASSERT_EQ(keys.size(), 3u);
            EXPECT_EQ(keys[1].waitNs, c.waitMs * kMs);
        } else {
            EXPECT_FALSE(parseKeyScript(journal.script(), keys, error));
            EXPECT_EQ(*problem, "the wait of " + std::to_string(c.waitMs) +
                                    " ms before key 2 (enter) is longer than the 24 hours a "
                                    "key script holds");
        }
    }
}

// Enter taken at the first read of a wait begins the next chapter at the very time of the
// frame that wait showed: that moment shows the chapter before.
TEST(Journal, AChapterIsShownOnlyAfterTheMomentItBegins) {
    Machine m;
    Journal journal;
    m.clock.charge(100 * kMs);
    journal.chapter(m, 1, "one");
    m.clock.charge(50 * kMs);
    journal.frame(m, m.clock.now()); // chapter one's last screen, shown as the wait begins
    const std::uint64_t shared = m.clock.now();
    journal.chapter(m, 2, "two");
    m.clock.charge(30 * kMs);
    journal.frame(m, m.clock.now());
    const auto numberAt = [&](std::uint64_t t) {
        const Journal::Chapter* c = journal.chapterAt(t);
        return c ? c->number : 0;
    };
    struct Case {
        std::uint64_t t;
        int number;
    };
    for (const Case c : {Case{100 * kMs - 1, 0}, Case{100 * kMs + 1, 1}, Case{shared - 1, 1},
                         Case{shared, 1}, Case{shared + 1, 2}, Case{shared + 30 * kMs, 2}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(numberAt(c.t), c.number);
    }
}

} // namespace
} // namespace zk
