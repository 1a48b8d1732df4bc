#include "demo/run_program.h"

#include <iostream>

#include "demo/options.h"
#include "demo/script.h"
#include "demo/state.h"
#include "platform/error.h"
#include "platform/machine.h"

namespace zk {

namespace {

// Shows a platform error as the run-time does (on the screen) and names the file on stderr.
void reportError(Machine& m, const PlatformError& e) {
    std::cerr << "zelkor-demo: " << e.what() << " (" << err::describe(e.code());
    if (!e.file().empty()) std::cerr << ": " << e.file();
    std::cerr << ")\n";
    try {
        m.basic.print(e.what());
        m.host().showFatal(m);
    } catch (const ProgramEnd&) {
    }
}

} // namespace

int RunProgram(Machine& m, const DemoOptions& options) {
    ProgramState state(m);
    int status = 0;
    try {
        RunDemo(state, options);
    } catch (const ProgramEnd& end) {
        status = end.status;
    } catch (const PlatformError& e) {
        reportError(m, e);
        status = 1;
    }
    m.host().finish(m);
    return status;
}

} // namespace zk
