// Bounded, always terminated text copies: into our own fixed fields and into host buffers.
#pragma once

#include <cstddef>

// Copies at most size - 1 characters of source (null reads as "") and terminates. Nothing is
// written when size is 0.
void CopyText(char* destination, const char* source, size_t size) noexcept;
