#include "commands/LooperControl.h"

#include <cstdarg>
#include <cstdio>

void LooperControl::ShowStatusFormat(const char* format, ...)
{
    // As long as any status text the editor shows.
    char text[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ShowStatus(text);
}
