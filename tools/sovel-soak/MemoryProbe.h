// What the process holds: heap bytes in use (the plug-in's sample blocks come from the heap),
// resident memory now and at its peak, and CPU time used.
#pragma once

#include <cstddef>

namespace MemoryProbe
{
// Bytes the allocator has handed out and not taken back. A sanitizer build replaces the
// allocator and reads 0 here, so the memory checks mean something in Release builds only.
size_t HeapInUse();
// Resident set now and its high-water mark, in bytes (0 if /proc is unreadable).
size_t ResidentBytes();
size_t PeakResidentBytes();
// CPU time of the whole process, user and system, in seconds.
double CpuSeconds();
} // namespace MemoryProbe
