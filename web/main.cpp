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

std::unique_ptr<zk::RunHost> makeHost(const zk::DemoOptions& options) {
    zk::ScriptOptions script = zk::scriptOptions(options);
    std::unique_ptr<zk::RunHost> host;
    if (options.headless) {
        host = std::make_unique<zk::HeadlessHost>(std::move(script));
    } else {
        zk::WebHost::Options web;
        web.script = std::move(script);
        host = std::make_unique<zk::WebHost>(std::move(web));
    }
    if (options.atNs) host->startAt(*options.atNs);
    return host;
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
    const std::unique_ptr<zk::RunHost> host = makeHost(options);
    return zk::RunProgram(config, options, *host);
}

} // namespace

int main(int argc, char** argv) {
    const int status = run(argc, argv);
    zk::web::ended(status);
    return status;
}
