// The settings file beside the module: key/value lines, quoting, comments and limits.
#include "commands/ModuleFolder.h"
#include "commands/SettingsTable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

namespace
{
// A settings file in a private temporary folder, removed with the fixture.
class SettingsFile : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_FALSE(mFolder.Path().empty()); }
    // Writes contents as the whole file, then registers PresetFolder with an empty default so that
    // the load has a key to fill, then loads.
    SettingsTable Load(const std::string& contents)
    {
        // Binary mode writes the bytes as given, carriage returns included. The temporary stream
        // closes at the end of the statement, so the file is complete before Load reads it.
        std::ofstream(mPath, std::ios::binary) << contents;
        SettingsTable table;
        table.Add("PresetFolder", "");
        table.Load(mPath.c_str());
        return table;
    }
    // mFolder is declared before mPath, so the folder already exists when mPath is built from it.
    TempFolder mFolder{"sovel-settings"};
    std::string mPath = mFolder.File("Doravo.ini");
};

struct SettingsCase
{
    const char* label;
    const char* contents;
    const char* presetFolder;
};

// Lets gtest print a failing parameter by its label.
std::ostream& operator<<(std::ostream& out, const SettingsCase& c)
{
    return out << c.label;
}

class SettingsLines : public SettingsFile, public ::testing::WithParamInterface<SettingsCase>
{
};

TEST_P(SettingsLines, SetsPresetFolder)
{
    const SettingsCase& c = GetParam();
    const SettingsTable table = Load(c.contents);
    ASSERT_NE(table.Find("PresetFolder"), nullptr);
    EXPECT_EQ(table.Find("PresetFolder")->value, c.presetFolder) << c.label;
}

// Each instance is named by its index, because the labels contain blanks, which gtest does not
// accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsLines,
    ::testing::Values(
        SettingsCase{"double quoted with blank and comment",
                     "PresetFolder \"/home/me/My Presets\" ; where presets live\n",
                     "/home/me/My Presets"},
        SettingsCase{"single quoted", "PresetFolder '/a b'\n", "/a b"},
        SettingsCase{"unquoted stops at blank", "PresetFolder /home/me/My Presets\n",
                     "/home/me/My"},
        SettingsCase{"key is case-sensitive", "presetfolder /x\n", ""},
        SettingsCase{"last line wins", "PresetFolder /one\nPresetFolder /two\n", "/two"},
        SettingsCase{"carriage returns dropped, no final line feed",
                     "PresetFolder\t/x\r\n\r\nPresetFolder /y", "/y"},
        SettingsCase{"comment only and blank lines", "; nothing\n\n   \nPresetFolder /z ; c\n",
                     "/z"},
        SettingsCase{"semicolon inside quotes still starts a comment", "PresetFolder \"/a;b\"\n",
                     "/a"},
        SettingsCase{"unterminated quote runs to end of line", "PresetFolder \"/a b\n", "/a b"},
        SettingsCase{"key cut to 40 characters matches nothing",
                     "PresetFolderPresetFolderPresetFolderPresetFolder /x\n", ""},
        SettingsCase{"unknown key ignored", "Other /x\n", ""}, SettingsCase{"empty file", "", ""}),
    [](const auto& param) { return std::to_string(param.index); });

// A missing path and an empty path both leave the default in place: value stays empty and
// integerValue stays 0.
TEST_F(SettingsFile, MissingFileKeepsDefaults)
{
    SettingsTable table;
    table.Add("PresetFolder", "");
    table.Load(mFolder.File("absent.ini").c_str());
    table.Load("");
    EXPECT_EQ(table.Find("PresetFolder")->value, "");
    EXPECT_EQ(table.Find("PresetFolder")->integerValue, 0);
}

TEST_F(SettingsFile, LongLineKeepsFirst128Characters)
{
    // "PresetFolder " is 13 characters, followed by 187 v's for 200 in all. Keeping the first 128
    // leaves 115 v's, and the following PresetFolder2 line must not disturb the result.
    const std::string value(200 - 13, 'v');
    const SettingsTable table =
        Load(std::string("PresetFolder ").append(value).append("\nPresetFolder2 x\n"));
    EXPECT_EQ(table.Find("PresetFolder")->value, std::string(128 - 13, 'v'));
}

TEST(SettingsInteger, ParsesLeadingDecimalSaturating)
{
    // Leading blanks and a sign are accepted, parsing stops at the first non-digit, and text with
    // no leading digit gives 0.
    EXPECT_EQ(SettingsTable::IntegerFromText("42abc"), 42);
    EXPECT_EQ(SettingsTable::IntegerFromText("  -17"), -17);
    EXPECT_EQ(SettingsTable::IntegerFromText("/path"), 0);
    // Values beyond int32 saturate. The minimum is written as -2147483647 - 1 because 2147483648
    // does not fit an int literal.
    EXPECT_EQ(SettingsTable::IntegerFromText("99999999999999999999"), 2147483647);
    EXPECT_EQ(SettingsTable::IntegerFromText("-99999999999999999999"), -2147483647 - 1);
}

TEST(ModuleFolderPath, JoinsFolderAndNameWithinLimit)
{
    EXPECT_EQ(ModuleFolder::PathBeside("/usr/lib/vst/sovel_64.so", "Doravo.ini"),
              "/usr/lib/vst/Doravo.ini");
    // A path with no slash has no folder, so the result is empty.
    EXPECT_EQ(ModuleFolder::PathBeside("no-folder", "Doravo.ini"), "");
    // "/" + folder + "/" + "Doravo.ini": 1024 characters fit, 1025 do not.
    auto modulePath = [](std::size_t folderChars)
    {
        std::string path(1, '/');
        path.append(folderChars, 'd').append("/m.so");
        return path;
    };
    // "/" + 1012 d's + "/" + "Doravo.ini" is 1 + 1012 + 1 + 10 = 1024 characters, the longest
    // accepted. One more folder character makes 1025 and gives an empty result.
    EXPECT_EQ(ModuleFolder::PathBeside(modulePath(1012), "Doravo.ini").size(), 1024u);
    EXPECT_EQ(ModuleFolder::PathBeside(modulePath(1013), "Doravo.ini"), "");
    // Linked into this test program, the "module" is the program itself.
    char self[4096];
    // readlink does not terminate its output, so one byte is kept free and the NUL is added by
    // hand.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    EXPECT_EQ(ModuleFolder::PathOf("Doravo.ini"), ModuleFolder::PathBeside(self, "Doravo.ini"));
}
} // namespace
