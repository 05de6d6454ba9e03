/*
 * Replaces the process's allocation entry points so that each call on a marked thread bumps a
 * per-kind atomic counter before handing off to the real allocator. Counting is gated by a
 * thread-local flag set through SetCounting, while the counters are process-wide, so Read sums the
 * calls of every marked thread. The C functions forward directly to glibc's __libc_* functions.
 * operator new and delete go through RawAllocate, RawFree and AlignedAllocate, which also bypass
 * the counted C functions, so a new is counted once as new and not also as malloc. In a sanitizer
 * build the C functions are left undefined and the raw path uses std::malloc and std::free.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <cstdlib>
#define SOVEL_SANITIZED 1
#else
extern "C"
{
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void __libc_free(void* pointer);
void* __libc_memalign(size_t alignment, size_t size);
}
#endif

namespace
{
// Per-thread flag: only calls made on a thread that has called SetCounting(true) are counted.
thread_local bool tCounting = false;
// Process-wide totals shared by all threads, indexed by Kind. Relaxed atomics suffice because each
// is a standalone count that orders no other data.
std::atomic<int64_t> gCalls[AllocationCounter::kKindCount];

inline void Note(AllocationCounter::Kind kind)
{
    if (tCounting)
    {
        gCalls[kind].fetch_add(1, std::memory_order_relaxed);
    }
}

// The allocator underneath the counted entry points: glibc's own functions, or the
// sanitizer's allocator in a sanitizer build.
void* RawAllocate(size_t size)
{
#ifdef SOVEL_SANITIZED
    return std::malloc(size);
#else
    return __libc_malloc(size);
#endif
}

void RawFree(void* pointer)
{
#ifdef SOVEL_SANITIZED
    std::free(pointer);
#else
    __libc_free(pointer);
#endif
}

void* AlignedAllocate(size_t alignment, size_t size)
{
    // Alignments below pointer size are raised to it: a request for 4 becomes 8 on a 64-bit
    // system.
    alignment = alignment < sizeof(void*) ? sizeof(void*) : alignment;
#ifdef SOVEL_SANITIZED
    // aligned_alloc needs a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at alignment 64 become 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#else
    // Calls glibc's memalign directly, so this path is not counted a second time through the
    // replaced memalign.
    return __libc_memalign(alignment, size);
#endif
}
} // namespace

namespace AllocationCounter
{
int64_t Counts::Total() const
{
    int64_t total = 0;
    for (int64_t count : calls)
    {
        total += count;
    }
    return total;
}

void SetCounting(bool counting)
{
    tCounting = counting;
}

Counts Read()
{
    Counts counts{};
    // Each counter is loaded separately, so a read taken while other threads allocate is not one
    // instant across all kinds.
    for (int kind = 0; kind < kKindCount; ++kind)
    {
        counts.calls[kind] = gCalls[kind].load(std::memory_order_relaxed);
    }
    return counts;
}

const char* KindName(int kind)
{
    static const char* const kNames[kKindCount] = {"malloc",  "calloc", "realloc", "free",
                                                   "aligned", "new",    "delete"};
    // The names follow the order of Kind; anything out of range reads "?".
    return kind >= 0 && kind < kKindCount ? kNames[kind] : "?";
}
} // namespace AllocationCounter

using AllocationCounter::Kind;

#ifndef SOVEL_SANITIZED
extern "C"
{
void* malloc(size_t size)
{
    Note(Kind::kMalloc);
    // Forwarding to __libc_malloc rather than malloc keeps this function from calling itself.
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    Note(Kind::kCalloc);
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size)
{
    Note(Kind::kRealloc);
    return __libc_realloc(pointer, size);
}

void free(void* pointer)
{
    // A null free is not counted, since free(nullptr) releases nothing.
    if (pointer)
    {
        Note(Kind::kFree);
    }
    __libc_free(pointer);
}

int posix_memalign(void** result, size_t alignment, size_t size)
{
    // Counted before validation, so a rejected request still adds to kAligned.
    Note(Kind::kAligned);
    // The alignment must be a power of two and a multiple of the pointer size; on 64-bit, 16
    // passes, 24 fails the power test and 4 fails the multiple test.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
    {
        return EINVAL;
    }
    // *result is written only on success; on an error code it is left as it was.
    void* pointer = __libc_memalign(alignment, size);
    if (!pointer)
    {
        return ENOMEM;
    }
    *result = pointer;
    return 0;
}

void* aligned_alloc(size_t alignment, size_t size)
{
    Note(Kind::kAligned);
    return AlignedAllocate(alignment, size);
}

void* memalign(size_t alignment, size_t size)
{
    Note(Kind::kAligned);
    return AlignedAllocate(alignment, size);
}

void* valloc(size_t size)
{
    Note(Kind::kAligned);
    return AlignedAllocate(4096, size);
}

void* pvalloc(size_t size)
{
    Note(Kind::kAligned);
    // The size is rounded up to a whole 4096-byte page: 5000 bytes become 8192.
    return AlignedAllocate(4096, (size + 4095) & ~size_t(4095));
}
}
#endif

// The executable's operators: counted as new/delete, served by the C allocator underneath
// without counting the same call twice.
namespace
{
// Counted once here as new. The raw helpers go straight to the underlying allocator, so the same
// call is not also counted as malloc.
void* NewBytes(size_t size, size_t alignment = 0)
{
    Note(Kind::kNew);
    // A zero-byte request gets one byte, so each new returns a distinct non-null pointer.
    if (size == 0)
    {
        size = 1;
    }
    // Only alignments beyond alignof(max_align_t) take the aligned path; the default 0 and smaller
    // values use the plain allocator.
    return alignment > alignof(std::max_align_t) ? AlignedAllocate(alignment, size)
                                                 : RawAllocate(size);
}

void DeleteBytes(void* pointer)
{
    if (pointer)
    {
        Note(Kind::kDelete);
    }
    RawFree(pointer);
}
} // namespace

void* operator new(size_t size)
{
    if (void* pointer = NewBytes(size))
    {
        return pointer;
    }
    // A null result becomes bad_alloc; the nothrow forms below return the null instead.
    throw std::bad_alloc();
}

void* operator new[](size_t size)
{
    // The array forms forward to the scalar ones, so each array new is counted once.
    return operator new(size);
}

void* operator new(size_t size, std::align_val_t alignment)
{
    if (void* pointer = NewBytes(size, static_cast<size_t>(alignment)))
    {
        return pointer;
    }
    throw std::bad_alloc();
}

void* operator new[](size_t size, std::align_val_t alignment)
{
    return operator new(size, alignment);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return NewBytes(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return NewBytes(size);
}

void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewBytes(size, static_cast<size_t>(alignment));
}

void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewBytes(size, static_cast<size_t>(alignment));
}

// Every delete form ignores the size and alignment hints and frees through the same raw free,
// which accepts blocks from both the plain and the aligned path.
void operator delete(void* pointer) noexcept
{
    DeleteBytes(pointer);
}

void operator delete[](void* pointer) noexcept
{
    DeleteBytes(pointer);
}

void operator delete(void* pointer, size_t) noexcept
{
    DeleteBytes(pointer);
}

void operator delete[](void* pointer, size_t) noexcept
{
    DeleteBytes(pointer);
}

void operator delete(void* pointer, std::align_val_t) noexcept
{
    DeleteBytes(pointer);
}

void operator delete[](void* pointer, std::align_val_t) noexcept
{
    DeleteBytes(pointer);
}

void operator delete(void* pointer, size_t, std::align_val_t) noexcept
{
    DeleteBytes(pointer);
}

void operator delete[](void* pointer, size_t, std::align_val_t) noexcept
{
    DeleteBytes(pointer);
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    DeleteBytes(pointer);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    DeleteBytes(pointer);
}
