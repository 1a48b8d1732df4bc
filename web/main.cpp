// The demo in a web page: the page passes its URL parameters as the command line.
#include <iostream>
#include <memory>

#include "demo/options.h"
#include "demo/run_program.h"
#include "host/data_path.h"
#include "host/headless_host.h"
#include "host/web_host.h"
#include "host/web_page.h"
#include "platform/machine.h"

namespace {

std::unique_ptr<zk::Host> makeHost(zk::Machine& machine, const zk::DemoOptions& options) {
    zk::HeadlessHost::Options script;
    script.keys = options.keys;
    if (options.autoMs) script.autoNs = *options.autoMs * 1'000'000;
    script.shots = options.shots;
    if (options.headless) return std::make_unique<zk::HeadlessHost>(machine, std::move(script));
    zk::WebHost::Options web;
    if (options.haveKeys || options.autoMs) web.script = std::move(script);
    return std::make_unique<zk::WebHost>(machine, std::move(web));
}

int run(int argc, char** argv) {
    zk::DemoOptions options;
    std::string error;
    if (!zk::parseDemoOptions(argc, argv, options, error)) {
        std::cerr << "zelkor: " << error << '\n';
        return 2;
    }
    if (!zk::checkRunOptions(options, error)) {
        std::cerr << "zelkor: " << error << '\n';
        return 2;
    }
    zk::MachineConfig config;
    config.dataDirs = zk::dataSearchPath(options.dataDir, argv[0]);
    // A script keeps the period pace whatever the speed, so it gives the same shots.
    if (options.maxSpeed && !options.headless && !options.haveKeys && !options.autoMs) {
        config.profile = zk::SpeedProfile::max();
        config.clockMode = zk::Clock::Mode::Wall;
    }
    zk::Machine machine(config);
    const std::unique_ptr<zk::Host> host = makeHost(machine, options);
    machine.setHost(host.get());
    return zk::RunProgram(machine, options);
}

} // namespace

int main(int argc, char** argv) {
    const int status = run(argc, argv);
    zk::web::ended(status);
    return status;
}
