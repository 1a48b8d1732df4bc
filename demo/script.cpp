#include "demo/script.h"

#include "demo/closing.h"
#include "demo/options.h"
#include "demo/startup.h"
#include "demo/state.h"

namespace zk {

void RunDemo(ProgramState& s, const DemoOptions& options) {
    (void)options;
    StartUp(s);
    ClosingScreen(s);
}

} // namespace zk
