// Replaces the global operator new and delete with versions that count allocations while
// gCountAllocations is set. Include it in exactly one source file of a program.
#pragma once

#include <cstdlib>
#include <new>

// Every replacement allocates with malloc and frees with free, so they match whatever the
// compiler inlines them into.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline bool gCountAllocations = false;
inline long gAllocations = 0;

void* operator new(std::size_t size)
{
    if (gCountAllocations)
    {
        ++gAllocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (gCountAllocations)
    {
        ++gAllocations;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

#pragma GCC diagnostic pop
