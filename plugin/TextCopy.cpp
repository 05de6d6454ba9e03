/*
 * strnlen bounds the scan, so an unterminated source is read no further than size - 1 bytes.
 */
#include "plugin/TextCopy.h"

#include <cstring>

void CopyText(char* destination, const char* source, size_t size) noexcept
{
    if (!destination || size == 0)
    {
        return;
    }
    const size_t length = source ? strnlen(source, size - 1) : 0;
    std::memcpy(destination, source ? source : "", length);
    destination[length] = '\0';
}
