#include "platform/dos_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <stdexcept>

namespace zk {
namespace {

namespace fs = std::filesystem;

// Each step changes the directory, then, when `settle` says so, dates it back an hour, so that
// the next lookup takes a listing that answers on its own: it must still follow every change.
TEST(DosDirectory, SettledListingFollowsTheDirectory) {
    std::string name = (fs::temp_directory_path() / "zk_dos_dir_XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("no temporary directory");
    const fs::path dir = name;
    DosDirectory names(dir);
    auto touch = [&](const char* file) { std::ofstream(dir / file) << 'x'; };
    struct Step {
        std::function<void()> change;
        bool settle;
        const char* found; // for "pic.vgx"; nullptr: nothing
    };
    const Step steps[] = {
        {[&] { touch("PIC.VGX"); }, true, "PIC.VGX"},
        {[] {}, false, "PIC.VGX"},
        {[&] { touch("pic.vgx"); }, false, "pic.vgx"},
        {[] {}, true, "pic.vgx"},
        {[] {}, false, "pic.vgx"},
        {[&] { fs::remove(dir / "pic.vgx"); }, true, "PIC.VGX"},
        {[&] { fs::rename(dir / "PIC.VGX", dir / "Pic.Vgx"); }, true, "Pic.Vgx"},
        {[&] { fs::remove(dir / "Pic.Vgx"); }, true, nullptr},
        {[&] { fs::create_directory(dir / "PIC.VGX"); }, true, nullptr},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].change();
        if (steps[i].settle)
            fs::last_write_time(dir, fs::file_time_type::clock::now() - std::chrono::hours(1));
        const auto found = names.find("pic.vgx");
        if (steps[i].found)
            EXPECT_EQ(found, dir / steps[i].found);
        else
            EXPECT_EQ(found, std::nullopt);
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace zk
