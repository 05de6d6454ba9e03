// The X server the window tests talk to: the one DISPLAY names, or else an Xvfb started for
// this test process (on a display number it picks itself) and stopped at the end.
#pragma once

namespace TestXServer
{
enum class ServerState
{
    Ready,
    NoXvfb, // no DISPLAY and no Xvfb binary: the tests skip
    Failed,
};

ServerState Ensure();
void Stop();
} // namespace TestXServer
