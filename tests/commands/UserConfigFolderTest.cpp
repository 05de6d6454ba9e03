// Where the two text files are looked for: the user's configuration folder, then the module's.
#include "commands/UserConfigFolder.h"
#include "commands/ModuleFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace
{
// Sets the two variables for a test and puts back what the process had.
class UserConfigFolderTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_FALSE(mTemp.empty()); }
    // A null value unsets the variable instead of setting it to empty, so the unset and empty
    // cases stay apart.
    static void Set(const char* name, const char* value)
    {
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }

    ScopedEnv mConfigHome{"XDG_CONFIG_HOME"};
    ScopedEnv mHome{"HOME"};
    TempFolder mFolder{"sovel-config"};
    // mTemp is declared after mFolder, so the folder exists when its path is copied; an empty path
    // fails SetUp.
    const std::string mTemp = mFolder.Path();
};

TEST_F(UserConfigFolderTest, FollowsXdgConfigHomeElseHome)
{
    struct Case
    {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/x/conf", "/home/u", "/x/conf/sovel"},
        {"relative/conf", "/home/u", "/home/u/.config/sovel"}, // relative values do not count
        {"", "/home/u", "/home/u/.config/sovel"},
        {nullptr, "/home/u", "/home/u/.config/sovel"},
    };
    for (const Case& c : cases)
    {
        Set("XDG_CONFIG_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(UserConfigFolder::Folder(), c.folder) << (c.xdg ? c.xdg : "(unset)");
    }
    Set("XDG_CONFIG_HOME", "/x/conf");
    EXPECT_EQ(UserConfigFolder::PathOf("Doravo.ini"), "/x/conf/sovel/Doravo.ini");
    // A folder of kMaxPathChars + 1 characters leaves no room for the rest of the path, so PathOf
    // gives an empty string.
    Set("XDG_CONFIG_HOME", ("/" + std::string(ModuleFolder::kMaxPathChars, 'a')).c_str());
    EXPECT_EQ(UserConfigFolder::PathOf("Doravo.ini"), "") << "too long";
}

TEST_F(UserConfigFolderTest, ReadsTheUsersCopyFirstThenTheModulesAndCreatesTheFolder)
{
    Set("XDG_CONFIG_HOME", (mTemp + "/a/b").c_str());
    // Before the user folder exists, FindFile falls back to the copy beside the module.
    EXPECT_EQ(UserConfigFolder::FindFile("Doravo.ini"), ModuleFolder::PathOf("Doravo.ini"));
    ASSERT_TRUE(UserConfigFolder::Create());
    // Create also succeeds when the folder is already there.
    EXPECT_TRUE(UserConfigFolder::Create()) << "already there";
    EXPECT_EQ(UserConfigFolder::FindFile("Doravo.ini"), ModuleFolder::PathOf("Doravo.ini"))
        << "a folder without the file";
    // FindFile picks the user's copy over the module's only once the file itself exists in the
    // user folder.
    std::ofstream(mTemp + "/a/b/sovel/Doravo.ini") << "PresetFolder x\n";
    EXPECT_EQ(UserConfigFolder::FindFile("Doravo.ini"), mTemp + "/a/b/sovel/Doravo.ini");

    std::ofstream(mTemp + "/plain") << "";
    // A path below a regular file cannot become a folder, so Create fails.
    Set("XDG_CONFIG_HOME", (mTemp + "/plain/c").c_str());
    EXPECT_FALSE(UserConfigFolder::Create()) << "below a plain file";
}
} // namespace
