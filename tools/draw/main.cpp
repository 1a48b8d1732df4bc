// zelkor-draw: the library console. One library call per script line, on a machine set up
// as the demo's scenes find it; the screen is written as a palette PNG at the end.
#include <fstream>
#include <iostream>
#include <memory>

#include "demo/state.h"
#include "host/data_path.h"
#include "host/headless_host.h"
#include "host/shots.h"
#include "host/whole_file.h"
#include "platform/error.h"
#include "tools/draw/commands.h"
#include "tools/draw/session.h"

namespace {

const char* kUsage =
    "Usage: zelkor-draw [--data DIR] [--keys SCRIPT] [--shots DIR] [--out FILE.png] SCRIPT_FILE\n"
    "Runs one library call per line (the routines' own names, the statements' lower-case\n"
    "names, arguments in order; strings in double quotes with \\\\, \\\" and \\xHH escapes; a "
    "font\n"
    "source is written FONT OFF) and writes the screen to FILE.png (default out.png).\n"
    "\n"
    "  shot [NAME]          write the screen now as NAME (a plain file name, default\n"
    "                       shot.png) into the --shots directory, or beside FILE.png\n";

struct Options {
    std::optional<std::filesystem::path> dataDir, shots;
    std::string keys, out = "out.png", script;
    bool haveKeys = false;
};

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (arg == "--data") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (arg == "--shots") {
            if (!value(v)) return false;
            o.shots = v;
        } else if (arg == "--keys") {
            if (!value(o.keys)) return false;
            o.haveKeys = true;
        } else if (arg == "--out") {
            if (!value(o.out)) return false;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (o.script.empty()) {
            o.script = arg;
        } else {
            error = "more than one script file";
            return false;
        }
    }
    if (o.script.empty()) error = "no script file";
    return error.empty();
}

int run(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        std::cerr << "zelkor-draw: " << error << "\n" << kUsage;
        return 2;
    }
    if (o.dataDir && !zk::checkDataDir(*o.dataDir, error)) {
        std::cerr << "zelkor-draw: --data " << error << "\n";
        return 2;
    }
    if (o.shots && !zk::prepareOutputDir(*o.shots, error)) {
        std::cerr << "zelkor-draw: --shots " << error << "\n";
        return 2;
    }
    std::ifstream in(o.script);
    if (!in) {
        std::cerr << "zelkor-draw: cannot read " << o.script << "\n";
        return 2;
    }

    zk::MachineConfig config;
    config.dataDirs = zk::dataSearchPath(o.dataDir, argv[0]);
    zk::Machine machine(config);
    zk::HeadlessHost::Options hostOptions;
    if (o.haveKeys) {
        if (!zk::parseKeyScript(o.keys, hostOptions.keys, error)) {
            std::cerr << "zelkor-draw: " << error << "\n";
            return 2;
        }
    } else {
        hostOptions.autoNs = 0; // Enter at once at every wait
    }
    hostOptions.shots = o.shots;
    zk::HeadlessHost host(machine, std::move(hostOptions));
    machine.setHost(&host);

    zk::ProgramState state(machine);
    zk::draw::Context context{state, std::cout};
    context.shotDir = o.shots ? *o.shots : std::filesystem::path(o.out).parent_path();
    const zk::draw::CommandTable table = zk::draw::allCommands();

    int status = 0;
    try {
        zk::draw::startSession(context);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!zk::draw::runLine(context, table, line, error)) {
                std::cerr << o.script << ":" << number << ": " << error << "\n";
                return 2;
            }
        }
    } catch (const zk::ProgramEnd& end) {
        status = end.status;
    } catch (const zk::PlatformError& e) {
        std::cerr << "zelkor-draw: " << e.what() << " (" << zk::err::describe(e.code())
                  << (e.file().empty() ? "" : ": " + e.file()) << ")\n";
        status = 1;
    }
    if (!zk::writeScreenPng(machine, o.out, error)) {
        std::cerr << "zelkor-draw: " << error << "\n";
        return 1;
    }
    host.finish(machine);
    return host.outputFailed() ? 1 : status;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "zelkor-draw: Error 7 occurred (Out of memory)\n";
        return 1;
    }
}
