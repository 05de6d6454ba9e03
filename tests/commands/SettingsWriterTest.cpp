// The user's own settings file: where it lives, and one setting written into it without losing
// the user's other lines, read back by the settings reader.
#include "commands/SettingsFileWriter.h"
#include "commands/SettingsTable.h"
#include "commands/UserConfigFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Reads the whole file into a string; a file that cannot be opened yields an empty string.
std::string Contents(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ConfigFolder, XdgConfigHomeFirstThenHome)
{
    struct Case
    {
        const char* config;
        const char* home;
        const char* path;
    };
    // An XDG_CONFIG_HOME that is unset, relative or empty falls back to HOME/.config.
    for (const Case c : {Case{"/cfg", "/home/me", "/cfg/sovel/Doravo.ini"},
                         Case{nullptr, "/home/me", "/home/me/.config/sovel/Doravo.ini"},
                         Case{"relative", "/home/me", "/home/me/.config/sovel/Doravo.ini"},
                         Case{"", "/home/me", "/home/me/.config/sovel/Doravo.ini"}})
    {
        ScopedEnv config("XDG_CONFIG_HOME", c.config);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(UserConfigFolder::PathOf("Doravo.ini"), c.path)
            << (c.config ? c.config : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

class SettingsWriter : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_FALSE(mFolder.Path().empty()); }

    int ScaleReadBack()
    {
        SettingsTable table;
        table.Add("EditorScale", "");
        table.Load(mPath.c_str());
        return table.Find("EditorScale")->integerValue;
    }

    TempFolder mFolder{"sovel-writer"};
    // The target lies two folders below the temporary one, and those folders do not exist yet, so
    // Set must create config/sovel. The template is a separate file beside them.
    std::string mPath = mFolder.File("config/sovel/Doravo.ini");
    std::string mTemplate = mFolder.File("Doravo.ini");
};

TEST_F(SettingsWriter, StartsFromTheDefaultsAndReplacesOnlyItsOwnLine)
{
    // The template holds a commented-out ;EditorScale line, which must not count as the key.
    std::ofstream(mTemplate) << "; defaults\n;EditorScale 150\nPresetFolder \"/a b\" ; mine\n";
    // The target does not exist yet, so Set starts from the template's text and appends the key at
    // the end.
    ASSERT_TRUE(SettingsFileWriter::Set(mPath, "EditorScale", "150", mTemplate));
    EXPECT_EQ(Contents(mPath),
              "; defaults\n;EditorScale 150\nPresetFolder \"/a b\" ; mine\nEditorScale 150\n")
        << "the folders made, the comment left a comment, the setting added";
    EXPECT_EQ(ScaleReadBack(), 150);

    // Appends a key that merely shares the prefix on a CR LF line, then an indented second
    // EditorScale line. Only the first EditorScale line may change, and the expected text shows
    // the CR dropped on rewrite.
    std::ofstream(mPath, std::ios::app) << "EditorScaleX 1\r\n  EditorScale\t100 ; second\n";
    ASSERT_TRUE(SettingsFileWriter::Set(mPath, "EditorScale", "200", mTemplate));
    EXPECT_EQ(Contents(mPath), "; defaults\n;EditorScale 150\nPresetFolder \"/a b\" ; mine\n"
                               "EditorScale 200\nEditorScaleX 1\n  EditorScale\t100 ; second\n")
        << "the first line of the key replaced, every other line kept";
    // The template is only read, never written back.
    EXPECT_EQ(Contents(mTemplate), "; defaults\n;EditorScale 150\nPresetFolder \"/a b\" ; mine\n");
}

TEST_F(SettingsWriter, WithoutTemplateAFileOfOneLine)
{
    ASSERT_TRUE(SettingsFileWriter::Set(mPath, "EditorScale", "200", mFolder.File("absent.ini")));
    EXPECT_EQ(Contents(mPath), "EditorScale 200\n");
}

// A read-only config folder, or for root a plain file named config, must make the write fail.
TEST_F(SettingsWriter, AFolderThatCannotBeWrittenLeavesEverythingAsItWas)
{
    if (geteuid() == 0)
    {
        // root writes anywhere; a file where the folder should be stops it as well.
        std::ofstream(mFolder.File("config")) << "a file, not a folder\n";
    }
    else
    {
        ASSERT_EQ(mkdir(mFolder.File("config").c_str(), 0555), 0);
    }
    EXPECT_FALSE(SettingsFileWriter::Set(mPath, "EditorScale", "150", mTemplate));
    // An empty target path fails as well.
    EXPECT_FALSE(SettingsFileWriter::Set("", "EditorScale", "150", mTemplate));
    struct stat info
    {
    };
    // stat failing shows that no file was created at the target.
    EXPECT_NE(stat(mPath.c_str(), &info), 0);
}
} // namespace
