/*
 * Keeps one Xlib error handler installed while any display is registered, with a recursive mutex
 * guarding the count, the displaced handler and the displays' error flags. HandleXError sets a
 * registered display's flag and swallows the error; TakeError reads and clears it; other displays'
 * errors go to the earlier handler.
 */
#include "gui/X11ErrorRegistry.h"

#include <mutex>
#include <utility>
#include <vector>

namespace
{
std::recursive_mutex gRegistryMutex;
// Counts Register calls: the handler goes in at the first and is restored when the count returns
// to zero.
int gOpenWindows = 0;
XErrorHandler gPreviousHandler = nullptr;
std::vector<std::pair<Display*, bool>> gConnections; // our displays and their error flags

int HandleXError(Display* display, XErrorEvent* error)
{
    {
        std::lock_guard<std::recursive_mutex> lock(gRegistryMutex);
        for (auto& [connection, failed] : gConnections)
        {
            if (connection == display)
            {
                failed = true;
                return 0;
            }
        }
    }
    return gPreviousHandler ? gPreviousHandler(display, error) : 0;
}
} // namespace

void X11ErrorRegistry::Register(Display* display)
{
    std::lock_guard<std::recursive_mutex> lock(gRegistryMutex);
    if (gOpenWindows++ == 0)
    {
        gPreviousHandler = XSetErrorHandler(HandleXError);
    }
    gConnections.emplace_back(display, false);
}

void X11ErrorRegistry::Unregister(Display* display)
{
    std::lock_guard<std::recursive_mutex> lock(gRegistryMutex);
    std::erase_if(gConnections, [display](const auto& entry) { return entry.first == display; });
    if (--gOpenWindows == 0)
    {
        const XErrorHandler current = XSetErrorHandler(gPreviousHandler);
        // Someone installed a handler after ours: theirs stays.
        if (current != HandleXError)
        {
            XSetErrorHandler(current);
        }
        gPreviousHandler = nullptr;
    }
}

bool X11ErrorRegistry::TakeError(Display* display)
{
    std::lock_guard<std::recursive_mutex> lock(gRegistryMutex);
    for (auto& [connection, failed] : gConnections)
    {
        if (connection == display)
        {
            // std::exchange returns the flag and clears it in one step under the lock, so each
            // error is reported once.
            return std::exchange(failed, false);
        }
    }
    return false;
}

int X11ErrorRegistry::Count()
{
    std::lock_guard<std::recursive_mutex> lock(gRegistryMutex);
    return gOpenWindows;
}
