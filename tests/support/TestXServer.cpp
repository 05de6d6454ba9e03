#include "tests/support/TestXServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace
{
pid_t gServer = -1;
TestXServer::ServerState gStatus = TestXServer::ServerState::Failed;
bool gTried = false;

std::string FindXvfb()
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size())
    {
        const size_t end = dirs.find(':', start);
        const std::string candidate =
            dirs.substr(start, end == std::string::npos ? std::string::npos : end - start) +
            "/Xvfb";
        if (access(candidate.c_str(), X_OK) == 0)
        {
            return candidate;
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    return {};
}
} // namespace

namespace TestXServer
{
ServerState Ensure()
{
    if (gTried)
    {
        return gStatus;
    }
    gTried = true;
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
    {
        return gStatus = ServerState::Ready;
    }
    const std::string xvfb = FindXvfb();
    if (xvfb.empty())
    {
        return gStatus = ServerState::NoXvfb;
    }
    // Xvfb writes the display number it chose to the pipe once it accepts connections.
    int fds[2];
    if (pipe(fds) != 0)
    {
        return gStatus;
    }
    const std::string fdText = std::to_string(fds[1]);
    const char* argv[] = {xvfb.c_str(),  "-displayfd", fdText.c_str(), "-screen", "0",
                          "1024x768x24", "-nolisten",  "tcp",          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Nothing of the test's output streams stays with the server: a server outliving its test
    // would otherwise keep the test runner waiting for the end of the output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawn(&gServer, xvfb.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        gServer = -1;
        return gStatus;
    }
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
    {
        number += c;
    }
    close(fds[0]);
    if (number.empty())
    {
        Stop();
        return gStatus;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    // A test that ends the process (Xlib's default reaction to an X error does) stops it too.
    static const bool stopAtExit = std::atexit(Stop) == 0;
    (void)stopAtExit;
    return gStatus = ServerState::Ready;
}

void Stop()
{
    if (gServer > 0)
    {
        kill(gServer, SIGTERM);
        waitpid(gServer, nullptr, 0);
        gServer = -1;
        // The next suite of the same program starts a server of its own again.
        unsetenv("DISPLAY");
        gTried = false;
    }
}
} // namespace TestXServer
