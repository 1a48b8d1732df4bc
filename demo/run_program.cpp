#include "demo/run_program.h"

#include <iostream>
#include <new>

#include "demo/options.h"
#include "demo/scenes/picture_check.h"
#include "demo/scenes/state.h"
#include "demo/script.h"
#include "platform/error.h"
#include "platform/machine.h"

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

} // namespace

int RunProgram(Machine& m, const DemoOptions& options) {
    if (auto warning = missingPictureWarning(m.dos))
        std::cerr << "zelkor-demo: " << *warning << "\n";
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

} // namespace zk
