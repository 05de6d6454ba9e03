#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace
{
// Makes every folder below `path` writable again, so that removing them cannot fail where a
// test took the permission away.
void MakeWritable(const std::filesystem::path& path)
{
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    {
        if (it->is_directory(ignored))
        {
            chmod(it->path().c_str(), 0755);
        }
    }
}
} // namespace

TempFolder::TempFolder(const char* prefix)
{
    std::string folder =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(folder.data()) == nullptr)
    {
        ADD_FAILURE() << "no temporary folder";
        return;
    }
    mPath = folder;
}

TempFolder::~TempFolder()
{
    if (mPath.empty())
    {
        return;
    }
    MakeWritable(mPath);
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}
