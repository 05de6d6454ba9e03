// Counts allocator calls made on threads that have marked themselves. The executable defines
// malloc, calloc, realloc, free, posix_memalign, aligned_alloc, memalign, valloc and every
// operator new and delete, so the loaded module's calls land here too (its statically linked
// C++ runtime's operator new ends in malloc). Marking and reading are allocation-free.
#pragma once

#include <cstdint>

namespace AllocationCounter
{
// A sanitizer brings its own allocator: in such a build only operator new and delete are
// replaced (and counted); the C entry points are left to the sanitizer.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCountsCAllocator = false;
#else
constexpr bool kCountsCAllocator = true;
#endif

enum Kind
{
    kMalloc,
    kCalloc,
    kRealloc,
    kFree,
    kAligned, // posix_memalign, aligned_alloc, memalign, valloc, pvalloc
    kNew,
    kDelete,
    kKindCount,
};

struct Counts
{
    int64_t calls[kKindCount];
    int64_t Total() const;
};

// Marks or unmarks the calling thread.
void SetCounting(bool counting);
Counts Read();
const char* KindName(int kind);
} // namespace AllocationCounter
