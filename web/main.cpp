// The demo in a web page: the page passes its URL parameters as the command line.
#include <iostream>
#include <memory>

#include "demo/options.h"
#include "demo/run_program.h"
#include "host/common/headless_host.h"
#include "host/web/web_host.h"
#include "host/web/web_page.h"
#include "platform/machine.h"

namespace {

std::unique_ptr<zk::Host> makeHost(zk::Machine& machine, const zk::DemoOptions& options) {
    zk::ScriptOptions script = zk::scriptOptions(options);
    if (options.headless) return std::make_unique<zk::HeadlessHost>(machine, std::move(script));
    zk::WebHost::Options web;
    if (options.scripted()) web.script = std::move(script);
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
    // A script keeps the period pace whatever the speed, so it gives the same shots.
    const zk::MachineConfig config = zk::machineConfig(options, argv[0]);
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
