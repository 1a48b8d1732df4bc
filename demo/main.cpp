// zelkor-demo: the self-running demonstration.
#include <iostream>
#include <memory>

#include "demo/options.h"
#include "demo/run_program.h"
#include "host/data_path.h"
#include "host/headless_host.h"
#include "host/sdl_host.h"
#include "platform/machine.h"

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

    zk::MachineConfig config;
    config.dataDirs = zk::dataSearchPath(options.dataDir, argv[0]);
    if (options.maxSpeed && !options.headless) {
        config.profile = zk::SpeedProfile::max();
        config.clockMode = zk::Clock::Mode::Wall;
    }
    if (options.heapKiB) config.heapParagraphs = *options.heapKiB * 64;
    zk::Machine machine(config);

    std::unique_ptr<zk::Host> host;
    if (options.headless) {
        zk::HeadlessHost::Options h;
        h.keys = options.keys;
        if (options.autoMs) h.autoNs = *options.autoMs * 1'000'000;
        h.shots = options.shots;
        host = std::make_unique<zk::HeadlessHost>(machine, std::move(h));
    } else {
        auto window = std::make_unique<zk::SdlHost>(machine, "ZELKOR 4.5 demo");
        if (!window->error().empty()) {
            std::cerr << "zelkor-demo: cannot open a window: " << window->error()
                      << " (try --headless)\n";
            return 1;
        }
        host = std::move(window);
    }
    machine.setHost(host.get());
    return zk::RunProgram(machine, options);
}
