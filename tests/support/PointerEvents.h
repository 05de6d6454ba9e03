// Left-button events sent straight to a window with XSendEvent, as a user's clicks and drags
// arrive at the editor, without moving the real pointer. Xlib stays out of this header, like
// ParentWindow's. Events are queued; the caller flushes.
#pragma once

struct _XDisplay;

namespace PointerEvents
{
void Press(_XDisplay* display, unsigned long window, int x, int y);
void Release(_XDisplay* display, unsigned long window, int x, int y);
// Motion with the left button held.
void DragTo(_XDisplay* display, unsigned long window, int x, int y);
// A press and a release at one place, flushed.
void Click(_XDisplay* display, unsigned long window, int x, int y);
} // namespace PointerEvents
