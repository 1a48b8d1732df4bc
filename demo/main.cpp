// zelkor-demo: the self-running demonstration.
#include <iostream>
#include <memory>

#include "demo/options.h"
#include "demo/script.h"
#include "demo/state.h"
#include "host/data_path.h"
#include "host/headless_host.h"
#include "host/sdl_host.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace {

// Shows a platform error as the run-time does (on the screen) and names the file on stderr.
void reportError(zk::Machine& m, const zk::PlatformError& e) {
    std::cerr << "zelkor-demo: " << e.what() << " (" << zk::err::describe(e.code());
    if (!e.file().empty()) std::cerr << ": " << e.file();
    std::cerr << ")\n";
    try {
        m.basic.print(e.what());
        m.host().showFatal(m);
    } catch (const zk::ProgramEnd&) {
    }
}

} // namespace

int main(int argc, char** argv) {
    zk::DemoOptions options;
    std::string error;
    if (!zk::parseDemoOptions(argc, argv, options, error)) {
        std::cerr << "zelkor-demo: " << error << "\n\n" << zk::demoUsage();
        return 2;
    }
    if (options.help) {
        std::cout << zk::demoUsage();
        return 0;
    }
    if (options.version) {
        std::cout << "zelkor-demo 4.5\n";
        return 0;
    }

    zk::ScriptOptions script;
    script.keys = options.keys;
    if (options.autoMs) script.autoNs = *options.autoMs * 1'000'000;
    script.shots = options.shots;
    const bool scripted = options.haveKeys || options.autoMs;

    zk::MachineConfig config;
    config.dataDirs = zk::dataSearchPath(options.dataDir, argv[0]);
    // A key script keeps the period machine's time in the window too, so it types its keys
    // and takes its shots exactly where headless does.
    if (options.maxSpeed && !options.headless && !scripted) {
        config.profile = zk::SpeedProfile::max();
        config.clockMode = zk::Clock::Mode::Wall;
    }
    if (options.heapKiB) config.heapParagraphs = *options.heapKiB * 64;
    zk::Machine machine(config);

    std::unique_ptr<zk::Host> host;
    if (options.headless) {
        host = std::make_unique<zk::HeadlessHost>(machine, std::move(script));
    } else {
        zk::SdlHost::Options w;
        w.window = {"ZELKOR 4.5 demo", options.scale, options.fullscreen};
        w.script = std::move(script);
        w.scripted = scripted;
        w.realTime = !options.maxSpeed;
        auto window = std::make_unique<zk::SdlHost>(machine, std::move(w));
        if (!window->error().empty()) {
            std::cerr << "zelkor-demo: " << window->error() << "; run with --headless\n";
            return 1;
        }
        host = std::move(window);
    }
    machine.setHost(host.get());

    zk::ProgramState state(machine);
    int status = 0;
    try {
        zk::RunDemo(state, options);
    } catch (const zk::ProgramEnd& end) {
        status = end.status;
    } catch (const zk::PlatformError& e) {
        reportError(machine, e);
        status = 1;
    }
    host->finish(machine);
    return status;
}
