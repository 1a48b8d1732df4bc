// --log watches the run beside the host: every call still reaches the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "watch_run.h"

namespace zk::scene_test {
namespace {

// Runs scene 19 with logging on and checks two outputs: the status texts this host records and the
// log captured from stderr. The inherited key handling types Enter after a virtual second of
// waiting, so the run needs no queued keys.
class StatusHost : public WatchingHost {
  public:
    // Copies the text into an owned string, since the view may not outlive the call.
    void setStatus(std::string_view status) override { statuses.emplace_back(status); }
    std::vector<std::string> statuses;
};

TEST(PaceLog, TheClosingScreenStillTellsTheViewerToPressAnyKey) {
    Machine m(demoConfig());
    ProgramState s(m);
    StatusHost host;
    m.setHost(&host);
    DemoOptions options;
    options.scene = 19;
    options.log = true;
    ::testing::internal::CaptureStderr();
    try {
        RunDemo(s, options);
    } catch (const ProgramEnd& end) {
        // Checked only when the run ends by throwing; a plain return passes too.
        EXPECT_EQ(end.status, 0);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Comparing the whole vector also fails on a repeated or additional status.
    EXPECT_EQ(host.statuses, std::vector<std::string>{"press any key to end"});
    EXPECT_NE(log.find("scene 19  finale"), std::string::npos) << log;
    EXPECT_NE(log.find("then waited"), std::string::npos) << log;
}

} // namespace
} // namespace zk::scene_test
