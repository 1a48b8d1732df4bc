#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/helpers.h"
#include "host/headless_host.h"
#include "host/key_script.h"
#include "platform/error.h"
#include "platform/machine.h"
#include "platform/scanout.h"

namespace zk {
namespace {

TEST(KeyScript, ParsesKeysAndWaits) {
    std::vector<ScriptedKey> keys;
    std::string error;
    ASSERT_TRUE(parseKeyScript("enter,wait:250,wait:50,esc,a,0,f12,up", keys, error));
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys[1].waitNs, 300'000'000u);
    EXPECT_EQ(keys[1].key.ascii, 27);
    EXPECT_EQ(keys[5].key.ascii, 0);
    EXPECT_EQ(keys[5].key.scan, 0x48);
    for (const char* bad : {"enter,,esc", "wait:x", "return", "wait:"})
        EXPECT_FALSE(parseKeyScript(bad, keys, error)) << bad;
}

TEST(HeadlessHost, TypesEachKeyAfterItsWaitFromTheLatestFlush) {
    Machine m;
    Engine e(m);
    HeadlessHost::Options o;
    std::string error;
    ASSERT_TRUE(parseKeyScript("a,wait:100,b", o.keys, error));
    HeadlessHost host(m, o);
    m.setHost(&host);
    EXPECT_EQ(m.basic.inkey(), "a");
    // A flush restarts the wait; b comes no earlier than 100 ms after it.
    m.clock.advance(50'000'000);
    FlushKeys(e);
    const std::uint64_t flushed = m.clock.now();
    std::string key;
    while ((key = m.basic.inkey()).empty()) {
    }
    EXPECT_EQ(key, "b");
    EXPECT_GE(m.clock.now() - flushed, 100'000'000u);
    EXPECT_LT(m.clock.now() - flushed, 101'000'000u);
    // Script used up: the next read ends the run with status 3.
    try {
        m.basic.inkey();
        FAIL();
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 3);
    }
}

TEST(Scanout, TextScreenIsUtf8WithTrailingBlanksCut) {
    Machine m;
    m.basic.screen(0);
    m.basic.print(std::string("Caf\x82 \x01") + "   ");
    std::string text = textScreen(m);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Café ☺");
    ScreenImage img;
    scanOut(m, img);
    EXPECT_EQ(img.height, 400);
    EXPECT_TRUE(img.textMode);
}

} // namespace
} // namespace zk
