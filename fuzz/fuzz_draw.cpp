// libFuzzer target for zelkor-draw scripts: each input is a script run line by line on a
// machine set up as the console sets it up. Bounded: a budget of virtual time ends a run
// (LogicBox, circles and fills are charged, so a huge one is cut off), key waits get Enter
// at once, and `shot` (which writes files) is left out.
#include <ostream>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "tools/draw/font_files.h"
#include "tools/draw/session.h"

namespace {

constexpr std::uint64_t kBudgetNs = 20'000'000'000; // 20 s of the period machine
constexpr int kEndedByBudget = 99;

class BudgetHost final : public zk::Host, public zk::ClockListener {
  public:
    explicit BudgetHost(zk::Machine& m) : m_(m) { m_.clock.setListener(this, 10'000'000); }
    ~BudgetHost() override { m_.clock.setListener(nullptr, 0); }
    void beforeKeyRead(zk::Machine& m) override {
        if (!m.bios.keyWaiting()) m.bios.typeKey(zk::Key{13, 0x1C});
    }
    void onClockSync() override {
        if (m_.clock.now() > kBudgetNs) throw zk::ProgramEnd{kEndedByBudget};
    }

  private:
    zk::Machine& m_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zk::MachineConfig config;
    config.dataDirs = {ZK_FUZZ_DATA_DIR};
    config.writableDataDirs = 0; // the committed assets: no script may change them
    zk::Machine machine(config);
    BudgetHost host(machine);
    machine.setHost(&host);
    zk::ProgramState state(machine);
    std::ostream discard(nullptr); // what commands print is not looked at
    zk::draw::FontFiles fonts(state);
    zk::draw::Context context{state, discard, fonts};
    zk::draw::CommandTable table = zk::draw::allCommands();
    table.erase("shot");

    std::string_view script(reinterpret_cast<const char*>(data), size);
    std::string error;
    try {
        zk::draw::startSession(context);
        while (!script.empty()) {
            const auto end = script.find('\n');
            const auto line = script.substr(0, end);
            script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
            if (!zk::draw::runLine(context, table, line, error)) break; // a bad line ends it
        }
    } catch (const zk::ProgramEnd&) {
    } catch (const zk::PlatformError&) {
    }
    return 0;
}
