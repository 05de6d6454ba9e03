// Bytes of the heap the process holds right now, every thread's arena included: what a leak
// check compares before and after. Works in the plain builds (glibc's counters) and under the
// address sanitizer (its own allocator's), so such a check holds in every flavour.
#pragma once

#include <cstddef>

size_t HeapInUse();
