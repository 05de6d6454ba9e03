/*
 * Answers desktop requests on Linux by spawning external programs with posix_spawnp and reading
 * their standard output through a pipe. The host and plug-in directories come from /proc/self/exe
 * and dladdr. Each dialog goes through Run: a failed spawn or a nonzero exit status reads as
 * cancel, and only the first line of output is used.
 */
#include "gui/DesktopServices.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace
{
// Runs the program (looked up in PATH, no shell) and waits for it. With output, its standard
// output is collected. Returns the exit status, or -1 if it could not be run.
int Run(const std::vector<std::string>& args, std::string* output = nullptr)
{
    // argv points into the strings of args, which outlive the call, and the trailing null ends the
    // list as exec expects.
    std::vector<char*> argv;
    for (const std::string& arg : args)
    {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    // O_CLOEXEC keeps both pipe ends out of the child. Only the dup2 copy on STDOUT survives the
    // exec, because dup2 clears close-on-exec on the new descriptor.
    if (output && pipe2(pipeFds, O_CLOEXEC) != 0)
    {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output)
    {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    }
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output)
    {
        // The parent's write end must be closed before reading, or read would never see end of
        // file once the child exits.
        close(pipeFds[1]);
        if (spawned == 0)
        {
            char buffer[512];
            ssize_t got = 0;
            // Everything is read before waitpid, so a child writing more than the pipe holds
            // cannot block forever.
            while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            {
                output->append(buffer, static_cast<size_t>(got));
            }
        }
        close(pipeFds[0]);
    }
    if (spawned != 0)
    {
        return -1;
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other error gives -1.
    while (waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
        {
            return -1;
        }
    }
    // A child ended by a signal counts as failure (-1), not as an exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FirstLine(const std::string& text)
{
    // Without a newline, find gives npos and the whole text is kept, so "a\nb" gives "a" and "a"
    // stays "a".
    return text.substr(0, text.find('\n'));
}

// Something to anchor dladdr on inside this module.
void ModuleAnchor() {}
} // namespace

namespace DesktopServices
{
std::string DirectoryOf(const std::string& path)
{
    // The slash is kept, so "/x/y.so" gives "/x/", and a name with no slash gives an empty string.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string HostDirectory()
{
    char path[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer is kept for the one set below.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
    {
        return {};
    }
    path[length] = '\0';
    return DirectoryOf(path);
}

std::string PluginDirectory()
{
    Dl_info info{};
    // dladdr on a function of this module reports the shared object it was loaded from, not the
    // host executable.
    if (!dladdr(reinterpret_cast<void*>(&ModuleAnchor), &info) || !info.dli_fname)
    {
        return {};
    }
    // The name comes back as the host gave it to dlopen, possibly relative.
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
    {
        return {};
    }
    return DirectoryOf(resolved);
}

void ChooseFile(std::string& path, bool save, const std::string& directory)
{
    path.clear();
    // A chosen path means zenity exits 0 and prints it; a cancel exits nonzero and leaves path
    // empty.
    std::vector<std::string> args{"zenity", "--file-selection"};
    if (save)
    {
        args.emplace_back("--save");
        args.emplace_back("--confirm-overwrite");
    }
    if (!directory.empty())
    {
        // A slash is appended only when missing, so "/x" and "/x/" give the same argument.
        args.push_back("--filename=" + directory + (directory.back() == '/' ? "" : "/"));
    }
    std::string output;
    if (Run(args, &output) == 0)
    {
        path = FirstLine(output);
    }
}

void ChooseFolder(std::string& path, const std::string& title)
{
    path.clear();
    std::string output;
    if (Run({"zenity", "--file-selection", "--directory", "--title=" + title}, &output) == 0)
    {
        path = FirstLine(output);
    }
}

bool ChooseColor(int& red, int& green, int& blue, const std::string& title)
{
    char initial[48];
    // The current colour is passed as the chooser's starting colour.
    std::snprintf(initial, sizeof initial, "--color=rgb(%d,%d,%d)", red, green, blue);
    std::string output;
    if (Run({"zenity", "--color-selection", "--title=" + title, initial}, &output) != 0)
    {
        return false;
    }
    const std::string line = FirstLine(output);
    int r = 0;
    int g = 0;
    int b = 0;
    unsigned hex = 0;
    // Accepts "rgb(r,g,b)" or "rgba(r,g,b,a)". The second pattern stops after blue, so the alpha
    // is ignored.
    if (std::sscanf(line.c_str(), "rgb(%d,%d,%d)", &r, &g, &b) == 3 ||
        std::sscanf(line.c_str(), "rgba(%d,%d,%d", &r, &g, &b) == 3)
    {
        red = r;
        green = g;
        blue = b;
        return true;
    }
    // Also accepts "#RRGGBB": "#FF8000" gives hex 0xFF8000, so red 255, green 128 and blue 0.
    if (line.size() == 7 && std::sscanf(line.c_str(), "#%6x", &hex) == 1)
    {
        red = static_cast<int>(hex >> 16);
        green = static_cast<int>((hex >> 8) & 0xFFu);
        blue = static_cast<int>(hex & 0xFFu);
        return true;
    }
    return false;
}

bool AskYesNo(const std::string& title, const std::string& question)
{
    // zenity exits 0 only for Yes; No, closing the dialog and a failed spawn all give false.
    return Run({"zenity", "--question", "--title=" + title, "--text=" + question}) == 0;
}

void ShowMessage(const std::string& title, const std::string& text)
{
    Run({"zenity", "--error", "--title=" + title, "--text=" + text});
}

bool OpenAddress(const std::string& url)
{
    // An empty address runs nothing, and success only means that xdg-open exited with 0.
    return !url.empty() && Run({"xdg-open", url}) == 0;
}
} // namespace DesktopServices
