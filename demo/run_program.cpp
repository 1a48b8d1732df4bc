#include "demo/run_program.h"

#include <iostream>
#include <new>

#include "demo/options.h"
#include "demo/scenes/picture_check.h"
#include "demo/scenes/state.h"
#include "demo/script.h"
#include "demo/trace_header.h"
#include "host/common/run_host.h"
#include "host/image/atomic_file.h"
#include "platform/error.h"
#include "platform/machine.h"
#include "platform/printable.h"

namespace zk {

namespace {

// Shows a platform error as the run-time does (on the screen) and names the file on stderr.
void reportError(Machine& m, const PlatformError& e) {
    std::cerr << "zelkor-demo: " << errorLine(e) << "\n";
    try {
        m.basic.print(e.report());
        m.host().showFatal(m);
    } catch (const ProgramEnd&) {
    }
}

// One run of the program on `m`, to its end.
int runOnce(Machine& m, const DemoOptions& options) {
    ProgramState state(m);
    int status = 0;
    try {
        RunDemo(state, options);
    } catch (const ProgramEnd& end) {
        status = end.status;
    } catch (const PlatformError& e) {
        reportError(m, e);
        status = 1;
    } catch (const std::bad_alloc&) {
        reportError(m, PlatformError(err::kOutOfMemory));
        status = 1;
    }
    m.host().finish(m);
    return m.host().outputFailed() ? 1 : status;
}

// The host on the machine for as long as it lives.
class Attached {
  public:
    Attached(RunHost& host, Machine& m) : host_(host) {
        host.attach(m);
        m.setHost(&host);
    }
    ~Attached() { host_.detach(); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

  private:
    RunHost& host_;
};

bool writeOutputs(const Machine& m, const DemoOptions& options, const Timeline& timeline) {
    bool ok = true;
    std::string error;
    const auto problem = timeline.journal().unscriptable();
    const auto write = [&](const std::filesystem::path& path, const std::string& text) {
        // Both hold the key script; one that does not read back would replay nothing.
        if (problem) {
            std::cerr << "zelkor-demo: " << printable(path.string()) << " not written: " << *problem
                      << "\n";
            ok = false;
            return;
        }
        if (writeTextFile(path, text, error)) return;
        std::cerr << "zelkor-demo: " << error << "\n";
        ok = false;
    };
    if (options.saveKeys) write(*options.saveKeys, timeline.journal().script() + "\n");
    if (options.trace) {
        TraceFile file;
        file.header = traceHeader(m.dos, timeline.journal().script(), m.clock.now());
        file.lines = timeline.trace()->lines();
        write(*options.trace, file.text());
    }
    return ok;
}

} // namespace

int RunProgram(const MachineConfig& config, const DemoOptions& options, RunHost& host) {
    Timeline& timeline = host.timeline();
    if (options.trace && !timeline.trace()) timeline.keepTrace();
    DemoOptions run = options;
    for (bool first = true;; first = false) {
        Machine m(config);
        if (auto warning = missingPictureWarning(m.dos); warning && first)
            std::cerr << "zelkor-demo: " << *warning << "\n";
        Attached attached(host, m);
        try {
            int status = runOnce(m, run);
            timeline.ended(m.clock.now());
            if (!writeOutputs(m, options, timeline)) status = 1;
            return status;
        } catch (const RunAgain&) {
            // From the start again, the journal's keys typed unseen: the scenes --scene skips
            // are among them, and the log has told of them already.
            run.scene = 1;
            run.log = false;
        }
    }
}

} // namespace zk
