/*
 * Rewrites a line-based settings file one key at a time. The file is read into memory, or the
 * template is read when the file cannot be opened. The key's first line is then replaced, or a new
 * line is appended. The whole text goes to a temporary file that is renamed over the target.
 */
#include "commands/SettingsFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream file(path);
    if (!file)
    {
        return false;
    }
    for (std::string line; std::getline(file, line);)
    {
        // Strips the carriage return of CRLF lines, so the file is written back with plain
        // newlines.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return true;
}

// The key of a settings line as the reader sees it: the first word before any comment.
std::string KeyOf(const std::string& line)
{
    // Text from ';' on is a comment. For example, "  gain 3 ; note" has the key "gain", and a
    // blank or comment-only line has an empty key.
    const std::string text = line.substr(0, line.find(';'));
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
    {
        return {};
    }
    return text.substr(start, text.find_first_of(" \t", start) - start);
}

// Makes the folder that holds path, and its parents.
bool MakeFolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // A path with no folder, or one directly under the root, needs no folder made.
    if (slash == std::string::npos || slash == 0)
    {
        return true;
    }
    const std::string folder = path.substr(0, slash);
    struct stat info
    {
    };
    if (stat(folder.c_str(), &info) == 0)
    {
        return S_ISDIR(info.st_mode);
    }
    // Parents are made first. EEXIST accepts a folder that appeared between the stat and the
    // mkdir.
    return MakeFolderOf(folder) && (mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST);
}
} // namespace

bool SettingsFileWriter::Set(const std::string& path, const char* key, const std::string& value,
                             const std::string& templatePath)
{
    if (path.empty())
    {
        return false;
    }
    std::vector<std::string> lines;
    if (!ReadLines(path, lines) && !templatePath.empty())
    {
        ReadLines(templatePath, lines);
    }
    const std::string setting = std::string(key) + " " + value;
    bool replaced = false;
    for (std::string& line : lines)
    {
        if (KeyOf(line) == key)
        {
            line = setting;
            replaced = true;
            break;
        }
    }
    if (!replaced)
    {
        lines.push_back(setting);
    }
    if (!MakeFolderOf(path))
    {
        return false;
    }
    // The process id keeps two processes from sharing a temporary name. The rename then replaces
    // the target in one step, so readers see either the old text or the new one, never a
    // half-written file.
    const std::string temporary = path + ".new." + std::to_string(getpid());
    {
        std::ofstream file(temporary, std::ios::trunc);
        for (const std::string& line : lines)
        {
            file << line << '\n';
        }
        file.flush();
        if (!file)
        {
            file.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
