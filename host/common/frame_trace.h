#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/scanout.h"

namespace zk {

// A run's frames as a trace lists them: the virtual time of each and the SHA-256 of what it
// shows, the colour numbers row by row (640x480, or 640x400 in text mode) followed by DAC
// registers 0-15 as three 6-bit values each.
class FrameTrace : public RunWatcher {
  public:
    struct Line {
        std::uint64_t at = 0;
        std::string hash;
        bool operator==(const Line&) const = default;
    };

    // Lines of another run to compare with as frames come; after the first that differs no
    // more are made. Without them, every frame is kept.
    explicit FrameTrace(std::optional<std::vector<Line>> expected = {});

    void frame(const Machine& m, std::uint64_t at) override;
    // Forgets the frames after virtual time `t`; a replay up to it adds none again.
    void cutAfter(std::uint64_t t);

    const std::vector<Line>& lines() const { return lines_; }
    // The first frame that differs from the expected lines, by index: one listed differently,
    // one more than the other run showed before it ended at `expectedEnd`, or one it showed
    // that this run did not before it ended at `end`.
    std::optional<std::size_t> firstDifference(std::uint64_t expectedEnd, std::uint64_t end) const;

    static std::string hashOf(const ScreenImage& image, const Machine& m);
    // "12345.678901": virtual ns as ms.
    static std::string formatTime(std::uint64_t ns);
    static std::optional<std::uint64_t> parseTime(std::string_view ms);

  private:
    std::optional<std::vector<Line>> expected_;
    std::vector<Line> lines_;
    bool differed_ = false;
    ScreenImage scan_;
};

// A trace file: `#` lines (each a key and its value) and then one line per frame.
struct TraceFile {
    std::vector<std::pair<std::string, std::string>> header;
    std::vector<FrameTrace::Line> lines;

    std::string text() const;
    // False with a message naming the line for a file that is not a trace.
    bool parse(std::string_view text, std::string& error);
    // The value of the first header line with `key`, if any.
    std::optional<std::string> value(std::string_view key) const;
};

} // namespace zk
