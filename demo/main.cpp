// zelkor-demo: the self-running demonstration.
#include <iostream>
#include <memory>
#include <new>

#include "demo/options.h"
#include "demo/run_program.h"
#include "demo/scenes/scenes.h"
#include "demo/verify_trace.h"
#include "host/common/headless_host.h"
#include "host/record/recorder.h"
#include "host/window/sdl_host.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace {

// Exit status: 2 for options that are rejected, 1 for a window that fails to open, 0 after help or
// version, otherwise whatever VerifyTrace or RunProgram returns.
int run(int argc, char** argv) {
    zk::DemoOptions options;
    std::string error;
    if (!zk::parseDemoOptions(argc, argv, options, error)) {
        std::cerr << "zelkor-demo: " << error << "\nTry 'zelkor-demo --help'.\n";
        return 2;
    }
    if (options.help) {
        std::cout << zk::demoUsage();
        return 0;
    }
    if (options.version) {
        std::cout << zk::kDemoVersion << "\n";
        return 0;
    }

    // Checked only after help and version have returned, so those two still answer when the other
    // options would fail here.
    if (!zk::checkRunOptions(options, error)) {
        std::cerr << "zelkor-demo: " << error << "\n";
        return 2;
    }

    zk::MachineConfig config = zk::machineConfig(options, argv[0]);
    // A paragraph is 16 bytes, so 64 make one KiB: 256 KiB becomes 16384 paragraphs. Without the
    // option, the value from machineConfig stays.
    if (options.heapKiB) config.heapParagraphs = *options.heapKiB * 64;
    if (options.verify) return zk::VerifyTrace(config, options);

    zk::ScriptOptions script = zk::scriptOptions(options);
    if (options.record) {
        // No Machine exists yet, so the script carries a factory to be called with one; it holds
        // its own copy of the directory.
        script.record = [dir = *options.record](const zk::Machine& m) {
            return std::make_unique<zk::Recorder>(m, dir);
        };
    }

    std::unique_ptr<zk::RunHost> host;
    if (options.headless) {
        host = std::make_unique<zk::HeadlessHost>(std::move(script));
    } else {
        zk::SdlHost::Options w;
        w.window = {"ZELKOR 4.5 demo", options.scale, options.fullscreen};
        w.script = std::move(script);
        w.realTime = !options.maxSpeed;
        w.lastChapter = zk::kClosingChapter;
        auto window = std::make_unique<zk::SdlHost>(std::move(w));
        // Tested before the move below, while the pointer still has the type that offers error().
        if (!window->error().empty()) {
            std::cerr << "zelkor-demo: " << window->error() << "; run with --headless\n";
            return 1;
        }
        host = std::move(window);
    }
    // Applies to either host, and has to come before RunProgram starts the run.
    if (options.atNs) host->startAt(*options.atNs);
    return zk::RunProgram(config, options, *host);
}

} // namespace

int main(int argc, char** argv) {
    // Memory can run short before the machine exists or after it is gone: still the
    // run-time's error, never an abort.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        // Unwinding has already destroyed run's locals, the host among them, before this message
        // is built.
        std::cerr << "zelkor-demo: " << zk::errorLine(zk::PlatformError(zk::err::kOutOfMemory))
                  << "\n";
        return 1;
    }
}
