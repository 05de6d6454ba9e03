/*
 * Reads process figures on Linux: heap use from glibc's mallinfo2, resident sizes from named
 * fields of /proc/self/status, and CPU time from getrusage, each read afresh on every call.
 */
#include "MemoryProbe.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace
{
// One "Name:   1234 kB" line of /proc/self/status.
size_t StatusKilobytes(const char* name)
{
    FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr)
    {
        return 0;
    }
    char line[256];
    size_t kilobytes = 0;
    const size_t nameLength = std::strlen(name);
    while (std::fgets(line, sizeof line, file) != nullptr)
    {
        // The colon test keeps a name from matching a longer field that merely starts with it.
        if (std::strncmp(line, name, nameLength) == 0 && line[nameLength] == ':')
        {
            std::sscanf(line + nameLength + 1, "%zu", &kilobytes);
            break;
        }
    }
    std::fclose(file);
    // The file reports kB, so 5120 kB becomes 5242880 bytes; an unreadable file or a missing field
    // gives 0.
    return kilobytes * 1024;
}
} // namespace

namespace MemoryProbe
{
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Bytes in use in the arenas plus bytes in separately mapped blocks, so large allocations are
    // counted too.
    return info.uordblks + info.hblkhd;
}

size_t ResidentBytes()
{
    return StatusKilobytes("VmRSS");
}

size_t PeakResidentBytes()
{
    return StatusKilobytes("VmHWM");
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t)
    { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
} // namespace MemoryProbe
