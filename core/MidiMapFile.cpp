/*
 * Finds the map file in the user and module folders and rewrites the user's copy under a
 * folder-wide flock. Update creates the folder, takes the lock, and reads the current text: the
 * user copy, else the module's copy, else nothing. It passes that text to the caller's edit.
 * ReplaceFile then writes the result to a temporary file and renames it over the old one.
 */
#include "core/MidiMapFile.h"

#include "commands/ModuleFolder.h"
#include "commands/UserConfigFolder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Permissions of a newly created copy; an existing copy keeps its own.
constexpr mode_t kNewFileMode = 0644;

// The whole file, or false when it cannot be read (missing included).
bool ReadWhole(const std::string& path, std::string& text)
{
    if (path.empty())
    {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return false;
    }
    // Cleared only after a successful open, so a failed open leaves text as it was.
    text.clear();
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    {
        text.append(buffer, got);
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

bool WriteAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();)
    {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
        {
            continue;
        }
        // A return of 0 with bytes still left counts as a failure, so the loop cannot spin
        // forever.
        if (wrote <= 0)
        {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Writes text beside path and renames it over path.
bool ReplaceFile(const std::string& path, const std::string& text)
{
    std::string temp = path + ".XXXXXX";
    // The temporary name sits in the same folder, so the rename below stays on one file system and
    // swaps the file in one step.
    const int fd = mkstemp(temp.data());
    if (fd < 0)
    {
        return false;
    }
    struct stat old = {};
    const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : kNewFileMode;
    // The fsync before the rename puts the contents on disk before the name points at them. On any
    // failure the temporary file is removed and the old file stays.
    const bool written = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temp.c_str(), path.c_str()) != 0)
    {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

// Holds an exclusive lock on the configuration folder while it lives.
class FolderLock
{
  public:
    explicit FolderLock(const std::string& folder)
        : mFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // flock is retried when a signal interrupts it; any other error closes the folder and
        // leaves the lock not held.
        while (mFd >= 0 && flock(mFd, LOCK_EX) != 0)
        {
            if (errno != EINTR)
            {
                close(mFd);
                mFd = -1;
            }
        }
    }
    ~FolderLock()
    {
        if (mFd >= 0)
        {
            flock(mFd, LOCK_UN);
            close(mFd);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return mFd >= 0; }

  private:
    int mFd;
};
} // namespace

std::string MidiMapFile::ReadPath()
{
    return UserConfigFolder::FindFile(kFileName);
}

std::string MidiMapFile::UserPath()
{
    return UserConfigFolder::PathOf(kFileName);
}

bool MidiMapFile::Update(const std::function<std::string(const std::string& current)>& edit)
{
    const std::string path = UserPath();
    // The folder must exist before FolderLock can open it.
    if (path.empty() || !UserConfigFolder::Create())
    {
        return false;
    }
    const FolderLock lock(UserConfigFolder::Folder());
    if (!lock.Held())
    {
        return false;
    }
    std::string current;
    if (access(path.c_str(), F_OK) == 0)
    {
        // A copy that exists but cannot be read is left alone rather than replaced.
        if (!ReadWhole(path, current))
        {
            return false;
        }
    }
    else if (!ReadWhole(ModuleFolder::PathOf(kFileName), current))
    {
        // ReadWhole clears text before it reads, so a failed read of the module copy can leave
        // part of that copy behind; it is emptied so the edit starts from nothing.
        current.clear();
    }
    // edit runs while the lock is held, so the text it receives is the latest that any instance
    // wrote.
    return ReplaceFile(path, edit(current));
}
