#pragma once
#include <functional>
#include <memory>
#include <string>

namespace zk {

class Machine;

// A recording of what the screen shows during each wait between scripted keys. The hosts
// feed it; which kind is made (and whether its libraries are linked at all) is up to the
// program, so a host without them still builds.
class WaitRecording {
  public:
    virtual ~WaitRecording() = default;
    // Where virtual time passes (clock syncs, key reads).
    virtual void poll(const Machine& m) = 0;
    // Right before virtual time jumps over a stretch in which the screen cannot change.
    virtual void beforeJump(const Machine& m) = 0;
    // A scripted key is about to be typed, or the run has ended: the wait that ends now,
    // carrying `comment` (where it came from). False with `message` when it cannot be
    // written; `message` may also tell of a cut wait.
    virtual bool endWait(const Machine& m, const std::string& name, const std::string& comment,
                         std::string& message) = 0;
};

// Makes the recording at the host's first turn.
using RecordingFactory = std::function<std::unique_ptr<WaitRecording>(const Machine&)>;

} // namespace zk
