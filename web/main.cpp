// The demo in a web page: the page passes its URL parameters as the command line.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "demo/options.h"
#include "demo/run_program.h"
#include "demo/scenes/scenes.h"
#include "host/common/headless_host.h"
#include "host/web/web_host.h"
#include "host/web/web_page.h"

namespace {

std::unique_ptr<zk::RunHost> makeHost(const zk::DemoOptions& options) {
    zk::ScriptOptions script = zk::scriptOptions(options);
    std::unique_ptr<zk::RunHost> host;
    if (options.headless) {
        host = std::make_unique<zk::HeadlessHost>(std::move(script));
    } else {
        // A link to a moment replays its keys to there; then the viewer goes on.
        if (options.atNs) script.scripted = false;
        zk::WebHost::Options web;
        web.script = std::move(script);
        web.lastChapter = zk::kClosingChapter;
        host = std::make_unique<zk::WebHost>(std::move(web));
    }
    if (options.atNs) host->startAt(*options.atNs);
    return host;
}

// The page gives each URL parameter as one argument (`--scene=9`). One the program cannot use
// is told to the page and left out, so a mistyped link still shows the demo.
zk::DemoOptions pageOptions(int argc, char** argv) {
    std::vector<char*> kept{argv[0]};
    zk::DemoOptions options;
    for (int i = 1; i < argc; ++i) {
        kept.push_back(argv[i]);
        zk::DemoOptions tried;
        std::string error;
        if (zk::parseDemoOptions(int(kept.size()), kept.data(), tried, error)) {
            options = std::move(tried);
            continue;
        }
        kept.pop_back();
        zk::web::badParameter(i - 1, error);
    }
    return options;
}

int run(int argc, char** argv) {
    for (const zk::SceneEntry& scene : zk::sceneList()) zk::web::chapter(scene.number, scene.name);
    zk::web::chapter(zk::kClosingChapter, zk::kClosingChapterName);
    const zk::DemoOptions options = pageOptions(argc, argv);
    std::string error;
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
