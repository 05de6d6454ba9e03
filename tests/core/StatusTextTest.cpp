// Every handler confirms itself in the footer's status text.
#include "tests/support/LooperHost.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
// A case whose status is kUnchanged expects the "Free Play" text that the test writes first to
// still be there, which is how a handler that writes nothing is told apart from one that writes
// something.
constexpr const char* kUnchanged = nullptr;

// One handler check: the parameter index, the value handed to Set, and the status text expected
// afterwards.
struct StatusCase
{
    int index;
    double value;
    const char* status; // kUnchanged: the handler writes no status
};

// Lets googletest print a failing case as "index = value" instead of its raw bytes; it is found by
// argument-dependent lookup because it sits in the same namespace as StatusCase.
std::ostream& operator<<(std::ostream& out, const StatusCase& c)
{
    return out << c.index << " = " << c.value;
}

class StatusText : public ::testing::TestWithParam<StatusCase>
{
  protected:
    StubHost mHost;
};

// Opening the effect leaves the layer pan's "C" in the status text, so the test first switches
// host sync off to put a known text in place before the command under test runs.
TEST_P(StatusText, ConfirmsTheCommand)
{
    const StatusCase& c = GetParam();
    LooperHost looper(mHost);
    looper.Set(kHostSync, 0.0);
    // If this fails, every case below would compare against a wrong baseline, so it stops the case
    // at once.
    ASSERT_STREQ(looper.Plug().StatusText(), "Free Play");
    looper.Set(c.index, c.value);
    // For kUnchanged the expected text falls back to the baseline written above.
    EXPECT_STREQ(looper.Plug().StatusText(), c.status != kUnchanged ? c.status : "Free Play");
}

// Set takes values in each parameter's own units: level and feedback cases pass 6.0 or -6.0 dB,
// and choices pass an index, such as 4 for kDryOut giving "focus" or 3 for a track output giving
// "bus 4". Pairs such as kGlobalRate 0.49 and 1.0, or a track feedback of 0.0 and 6.0, check both
// ends of one text format.
INSTANTIATE_TEST_SUITE_P(
    Handlers, StatusText,
    ::testing::Values(
        StatusCase{kWet, kUnityLevel, "0.0 dB"}, StatusCase{kWet, 0.0, "-inf dB"},
        StatusCase{kLevel, 1.0, "6.0 dB"}, StatusCase{kDry, 0.5, "-6.0 dB"},
        StatusCase{kDryOut, 4, "focus"}, StatusCase{kPlay, 1, "Play"},
        StatusCase{kPause, 1, "Pause"}, StatusCase{kStop, 0, "Stop"},
        StatusCase{kRewind, 1, "Rewind"}, StatusCase{kReset, 1, "Restore"},
        StatusCase{kGlobalFeedback, 6.0, "6.0 dB"}, StatusCase{kGlobalBlend, 0.5, "-6.0 dB"},
        StatusCase{kGlobalRate, 0.49, "0.99 x"}, StatusCase{kGlobalRate, 1.0, "2.00 x"},
        StatusCase{kHostSync, 1, "Sync To Host"}, StatusCase{kFocusSync, 0, "Focus Drift"},
        StatusCase{kFocusSync, 1, "Focus Sync"}, StatusCase{kRecord, 1, "Record"},
        StatusCase{kRecord, 0, "Stop Record"}, StatusCase{kReplace, 1, "Replace"},
        StatusCase{kReplace, 0, "Replace Stop"}, StatusCase{kAtten, 0.5, "-6.0 dB"},
        StatusCase{kRecLevel, 1.0, "6.0 dB"}, StatusCase{kRecDir, 2, "Fwd <> Rev"},
        StatusCase{kRecRate, 0.5, "1.00 x"}, StatusCase{kRecFeedback, -6.0, "-6.0 dB"},
        StatusCase{kRecLength, 1, "Free Length"}, StatusCase{kRecAutoPlay, 0, "Off"},
        StatusCase{kRecBlend, 1.0, "0.0 dB"}, StatusCase{kRecPrev, 1, "Prev"},
        StatusCase{kRecNext, 1, "Next"}, StatusCase{kRecArmFirst + 1, 1, "Arm"},
        StatusCase{kRecArmFirst + 2, 0, kUnchanged}, StatusCase{kMultiply, 1, "Multiply"},
        StatusCase{kDivide, 1, "Divide"}, StatusCase{kUndo, 1, "Undo"},
        StatusCase{kRedo, 1, "Redo"}, StatusCase{kUndoAll, 1, "Undo All"},
        StatusCase{kRedoAll, 1, "Redo All"}, StatusCase{kLayerUp, 1, kUnchanged},
        StatusCase{kLayerDown, 1, kUnchanged}, StatusCase{kTrackStartFirst + 1, 0, "Stop"},
        StatusCase{kTrackStartFirst + 1, 1, "Start"},
        StatusCase{kTrackRewindFirst + 1, 1, "Rewind"}, StatusCase{kTrackMuteFirst + 1, 1, "Mute"},
        StatusCase{kTrackSoloFirst + 1, 1, "Solo"}, StatusCase{kTrackOutFirst + 1, 3, "bus 4"},
        StatusCase{kTrackRateFirst + 1, 0.5, "1.00 x"}, StatusCase{kTrackDirFirst + 1, 1, "Rev"},
        StatusCase{kTrackFeedbackFirst + 1, 0.0, "1.00"},
        StatusCase{kTrackFeedbackFirst + 1, 6.0, "2.00"},
        StatusCase{kTrackLevelFirst + 1, 0.0, "-inf dB"},
        StatusCase{kTrackBlendFirst + 1, 1.0, "0.0 dB"},
        StatusCase{kTrackRestoreFirst + 1, 1, "Restore"},
        StatusCase{kTrackPhaseFirst + 1, 0.25, "90 deg"},
        StatusCase{kTrackPanFirst + 1, 0.75, "50% R"},
        StatusCase{kTrackPanFirst + 1, 0.25, "50% L"}, StatusCase{kTrackPanFirst + 1, 0.5, "C"},
        StatusCase{kLayerLevel, 0.0, kUnchanged}, StatusCase{kLayerDir, 1, kUnchanged},
        StatusCase{kLayerRate, 1.0, kUnchanged}, StatusCase{kLayerFeedback, 6.0, kUnchanged},
        StatusCase{kLayerBlend, 0.5, "-6.0 dB"}, StatusCase{kLayerPhase, 0.5, "180 deg"},
        StatusCase{kLayerMute, 1, kUnchanged}, StatusCase{kLayerPan, 0.5, "C"},
        StatusCase{kLayerRestore, 1, "Restore"}, StatusCase{kPlayPrev, 1, kUnchanged},
        StatusCase{kPlayNext, 1, kUnchanged}, StatusCase{kPlaySelectFirst + 2, 1, kUnchanged},
        StatusCase{kPanic, 1, "Panic"}));

// Opening runs every handler, and the last text written is the layer pan's "C"; a single 64-sample
// block is enough for processing to clear it.
TEST(StatusTextLifecycle, OpenEndsOnLayerPanAndFirstBlockClears)
{
    StubHost host;
    LooperHost looper(host);
    EXPECT_STREQ(looper.Plug().StatusText(), "C");
    looper.Process(64);
    EXPECT_STREQ(looper.Plug().StatusText(), "");
}
} // namespace
