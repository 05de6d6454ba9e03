// The process-wide X error handler for the editor windows' Display connections.
//
// Xlib's default error handler ends the process, and a host's window may vanish under us. While
// any connection is registered our handler swallows errors on our own connections (remembering
// them, so window creation can fail cleanly) and passes every other error to the handler that
// was there before.
//
// Threading: safe from any thread; the registry has a lock of its own.
#pragma once

#include <X11/Xlib.h>

namespace X11ErrorRegistry
{
// The first registration installs the handler; the last unregistration restores the previous
// one (unless someone installed another after ours: theirs stays).
void Register(Display* display);
void Unregister(Display* display);
// Whether an X error arrived on display since the last call; clears the flag.
bool TakeError(Display* display);
// Connections registered now: one per open editor window.
int Count();
} // namespace X11ErrorRegistry
