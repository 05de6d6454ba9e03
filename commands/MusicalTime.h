// The words of musical time shared by the handlers and the plug-in: the grid a command may wait
// for, and the commands that can wait for it.
#pragma once

enum class GridUnit : int
{
    kOff = 0,
    kBeat = 1,
    kBar = 2,
};

// Recorder and layer commands that a quantizing looper runs on the next boundary.
enum class RecorderAction : int
{
    kNone,
    kRecord,
    kReplace,
    kStop,
};

enum class LayerAction : int
{
    kNone,
    kMultiply,
    kDivide,
};
