/*
 * Tests the desktop helpers. They cover cutting a file path down to its directory and finding
 * where the running program lives. They check that file, colour, question and address requests
 * report cancellation when their external helpers cannot be found through PATH. They also check
 * how the graphics wrappers behave when no window is open. The second test puts PATH back before
 * its expectations run, so a failing check cannot leave the bogus PATH in place for later tests.
 */
#include "gui/DesktopServices.h"
#include "support/GuiFixture.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace
{
TEST(DesktopServices, PathsAreDirectoriesWithATrailingSlash)
{
    // DirectoryOf keeps everything up to and including the last slash. A bare name has no slash
    // and gives an empty string, and a file at the root gives "/".
    EXPECT_EQ(DesktopServices::DirectoryOf("/usr/lib/vst/sovel_64.so"), "/usr/lib/vst/");
    EXPECT_EQ(DesktopServices::DirectoryOf("sovel.so"), "");
    EXPECT_EQ(DesktopServices::DirectoryOf("/x"), "/");

    // readlink does not add a terminating NUL, so the buffer starts zeroed and one byte is held
    // back to keep it a valid C string.
    char self[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string expected = DesktopServices::DirectoryOf(self);
    EXPECT_EQ(DesktopServices::HostDirectory(), expected);
    // The framework is linked into this test program, so its module is the program.
    EXPECT_EQ(DesktopServices::PluginDirectory(), expected);
}

// Without the external chooser and opener every question comes back as cancelled.
TEST(DesktopServices, MissingHelpersAnswerAsCancelled)
{
    // getenv returns null when PATH is unset, and building a std::string from null is not allowed,
    // so an empty string is saved instead.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent-directory", 1);
    std::string path = "stale";
    DesktopServices::ChooseFile(path, true, "/tmp");
    int red = 1;
    int green = 2;
    int blue = 3;
    const bool colorChosen = DesktopServices::ChooseColor(red, green, blue, "Colour");
    const bool asked = DesktopServices::AskYesNo("Title", "Question?");
    const bool opened = DesktopServices::OpenAddress("https://example.invalid/");
    setenv("PATH", savedPath.c_str(), 1);
    // A cancelled file choice empties the path rather than leaving the stale value in place.
    EXPECT_EQ(path, "");
    EXPECT_FALSE(colorChosen);
    // The colour components keep their incoming values 1, 2 and 3 when no chooser runs.
    EXPECT_EQ(red + green + blue, 6);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(opened);
}

using DialogsWithoutWindow = GuiFixture;

TEST_F(DialogsWithoutWindow, NeedAnOpenWindow)
{
    std::string path = "kept";
    // Unlike ChooseFile above, the prompt leaves the path untouched when there is no window.
    mGraphics->PromptForFile(path, 0, "/tmp");
    EXPECT_EQ(path, "kept");
    IColor color(255, 1, 2, 3);
    EXPECT_FALSE(mGraphics->PromptForColor(color, "Colour"));
    std::string host;
    mGraphics->HostPath(host);
    EXPECT_EQ(host.back(), '/');
}
} // namespace
