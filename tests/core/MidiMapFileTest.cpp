// The user's map file written by several instances at once: each change lands, none is lost, and
// the file is always whole.
#include "core/MidiMapFile.h"
#include "core/MidiBindingText.h"
#include "core/MidiMapText.h"
#include "core/ParameterTable.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
class MidiMapFileTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_FALSE(mTemp.empty()); }

    TempFolder mFolder{"sovel-mapfile"};
    const std::string mTemp = mFolder.Path();
    ScopedEnv mConfigHome{"XDG_CONFIG_HOME", mTemp.c_str()};
};

// Two writers stand for two plug-in instances (each write opens the folder lock afresh, as
// separate instances and processes do).
TEST_F(MidiMapFileTest, ConcurrentInstancesLoseNoBinding)
{
    constexpr int kPerWriter = 40;
    const auto lookup = [](const char* name) { return std::string(name) == "Undo" ? kUndo : -1; };
    auto writer = [&](int first)
    {
        for (int n = first; n < first + kPerWriter; ++n)
        {
            const std::string line = MidiBindingText::MapLine("Undo", MidiBindingKind::Controller,
                                                              n, MidiMapEntry::kAllChannels);
            EXPECT_TRUE(MidiMapFile::Update(
                [&](const std::string& current) {
                    return MidiMapText::WithBinding(current, MidiBindingKind::Controller, n, line,
                                                    -1, lookup);
                }));
        }
    };
    std::thread a(writer, 0);
    std::thread b(writer, kPerWriter);
    a.join();
    b.join();
    MidiMap map;
    ASSERT_TRUE(map.Load(MidiMapFile::UserPath().c_str(), lookup));
    for (int n = 0; n < 2 * kPerWriter; ++n)
    {
        EXPECT_EQ(map.Controller(n).parameter, kUndo) << n;
    }
    std::ifstream in(MidiMapFile::UserPath());
    std::stringstream text;
    text << in.rdbuf();
    const std::string whole = text.str();
    EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 2 * kPerWriter);
}
} // namespace
