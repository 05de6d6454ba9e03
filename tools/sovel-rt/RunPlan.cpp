/*
 * Scripts the host side of a timed phase against a plug-in. It looks up the parameters it drives
 * by name, records the starting loops through untimed audio blocks, and builds the MIDI list the
 * audio thread will send. On each 10 ms tick it moves pans, saves state, starts or stops takes,
 * and runs whole-history undo, redo and reset. Every parameter change and state save goes through
 * Timed, which keeps a call count and the longest duration per CallKind until ClearCallFigures.
 * FindParameters must succeed before any Set, because the index table starts at zeros.
 */
#include "RunPlan.h"

#include <algorithm>
#include <chrono>
#include <cmath>

// Each line maps a parameter name to a note (k) or controller (cc); Midi sends notes 60 to 63 and
// controllers 7 and 10 to match these entries.
const char kRunMidiMap[] = "Record k60\n"
                           "Panic k61\n"
                           "Undo k62\n"
                           "Redo k63\n"
                           "T2_Level cc7\n"
                           "T3_Pan cc10\n";

namespace
{
// The order must match the Parameter enum; the static_assert in FindParameters checks only the
// count.
constexpr const char* kNames[] = {"Record", "RecLength", "UndoAll", "RedoAll", "Reset",
                                  "Rec_A",  "Rec_B",     "Rec_C",   "Rec_D",   "T1_Pan",
                                  "T2_Pan", "T3_Pan",    "T4_Pan"};
constexpr int kLayersPerTrack = 8;
// Takes on track A during a phase: an eighth of the phase long within these bounds (a minute
// at 48 kHz crosses a block index leaf), then a short pause; every other take is an overdub
// held to the loop's length.
constexpr double kShortestTakeSeconds = 5.0;
constexpr double kLongestTakeSeconds = 60.0;
constexpr double kTakePauseSeconds = 1.0;
// Undo and Redo from MIDI, this many times in a phase.
constexpr int kUndoRedoRounds = 6;
// Controller moves come this often, alternating between the two controllers.
constexpr double kControllerPeriodSeconds = 0.1;
constexpr double kTwoPi = 6.283185307179586;

TimedMidi Message(int64_t block, uint8_t status, uint8_t data1, uint8_t data2)
{
    return TimedMidi{block, {status, data1, data2}};
}
} // namespace

RunPlan::RunPlan(PluginHost& host, double sampleRate, int blockFrames)
    : mHost(host), mSampleRate(sampleRate), mBlockFrames(blockFrames)
{}

bool RunPlan::FindParameters(std::string& missing)
{
    static_assert(sizeof kNames / sizeof kNames[0] == kParameterCount);
    for (int i = 0; i < kParameterCount; ++i)
    {
        mIndex[i] = mHost.FindParameter(kNames[i]);
        if (mIndex[i] < 0)
        {
            missing = kNames[i];
            return false;
        }
    }
    return true;
}

const char* RunPlan::CallName(int kind)
{
    static const char* const kCallNames[kCallKinds] = {"parameter", "state_save", "take",
                                                       "undo_redo_all", "reset"};
    // Any kind outside CallKind yields "?" instead of reading past the table.
    return kind >= 0 && kind < kCallKinds ? kCallNames[kind] : "?";
}

void RunPlan::ClearCallFigures()
{
    for (CallFigures& figures : mCalls)
    {
        figures = CallFigures{};
    }
}

template <typename Call> void RunPlan::Timed(CallKind kind, Call call)
{
    const auto start = std::chrono::steady_clock::now();
    // Only the call itself is timed, so the bookkeeping around it does not inflate the figures.
    call();
    const int64_t nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now() - start)
                                    .count();
    CallFigures& figures = mCalls[kind];
    ++figures.calls;
    // This is the maximum since the last ClearCallFigures.
    figures.maxNanoseconds = std::max(figures.maxNanoseconds, nanoseconds);
}

void RunPlan::Set(Parameter parameter, float normalized, CallKind kind)
{
    Timed(kind, [&] { mHost.SetParameter(mIndex[parameter], normalized); });
}

void RunPlan::Press(Parameter parameter, CallKind kind)
{
    // A press is two timed calls, on then off, each counted under `kind`.
    Set(parameter, 1.0f, kind);
    Set(parameter, 0.0f, kind);
}

void RunPlan::BuildLayers(RealtimeAudio& audio)
{
    Set(kRecLength, 1.0f); // free length
    for (int track = 0; track < 4; ++track)
    {
        Set(static_cast<Parameter>(kRecA + track), 1.0f);
        for (int layer = 0; layer < kLayersPerTrack; ++layer)
        {
            // Lengths that do not line up, so the layers wrap at different blocks.
            const double seconds = 0.2 + 0.037 * layer + 0.05 * track;
            Set(kRecord, 1.0f);
            audio.RunNow(static_cast<int64_t>(seconds * mSampleRate / mBlockFrames) + 1);
            Set(kRecord, 0.0f);
        }
    }
    // Leaves track A selected and mRecording false, matching the stopped state that Tick assumes
    // at its first tick.
    Set(kRecA, 1.0f);
    mRecording = false;
}

std::vector<TimedMidi> RunPlan::Midi(int64_t firstBlock, double seconds) const
{
    const double blocksPerSecond = mSampleRate / mBlockFrames;
    auto at = [&](double s) { return firstBlock + static_cast<int64_t>(s * blocksPerSecond); };
    std::vector<TimedMidi> midi;
    // Example for a 10 s phase: 100 moves, even ones on controller 7 and odd ones on 10, with
    // values between 24 and 104 over a 3 s cycle.
    const int controllerMoves = static_cast<int>(seconds / kControllerPeriodSeconds);
    for (int i = 0; i < controllerMoves; ++i)
    {
        const double s = i * kControllerPeriodSeconds;
        const auto value = static_cast<uint8_t>(64 + 40 * std::sin(kTwoPi * s / 3.0));
        midi.push_back(Message(at(s), 0xB0, i % 2 == 0 ? 7 : 10, value));
    }
    auto key = [&](double s, uint8_t note)
    {
        midi.push_back(Message(at(s), 0x90, note, 100));
        // The note-off follows 50 ms later, which is 37 blocks at 750 blocks a second.
        midi.push_back(Message(at(s + 0.05), 0x80, note, 0));
    };
    for (int round = 1; round <= kUndoRedoRounds; ++round)
    {
        // For a 10 s phase, Undo falls at 1.25, 2.5 and so on up to 7.5 s, with each Redo 0.4 s
        // later.
        const double s = seconds * round / (kUndoRedoRounds + 2.0);
        key(s, 62);       // Undo
        key(s + 0.4, 63); // Redo
    }
    key(0.75 * seconds, 60); // Record toggles: a take from MIDI
    key(0.75 * seconds + 1.0, 60);
    key(seconds - 0.3, 61); // Panic: the next phase builds its loops again
    // RealtimeAudio needs block order; a stable sort keeps messages of the same block in the order
    // they were made here.
    std::stable_sort(midi.begin(), midi.end(),
                     [](const TimedMidi& a, const TimedMidi& b) { return a.block < b.block; });
    return midi;
}

void RunPlan::Tick(double seconds, double phaseSeconds, int tick)
{
    // 100 Hz: the four track pans, one per tick, moving slowly.
    const int track = tick % 4;
    // Each pan gets a new value every fourth tick, which is every 40 ms at the 10 ms tick.
    Set(static_cast<Parameter>(kPanA + track),
        static_cast<float>(0.5 + 0.3 * std::sin(kTwoPi * seconds / 4.0 + track)));
    // Ticks 50, 150, 250 and so on give one state save a second, half a second into it; only a
    // non-empty chunk counts as saved.
    if (tick % 100 == 50)
    {
        void* data = nullptr;
        intptr_t size = 0;
        Timed(kStateSaveCall, [&] { size = mHost.Dispatch(effGetChunk, 0, 0, &data); });
        if (size > 0 && data)
        {
            ++mChunksSaved;
        }
    }
    // Takes on track A, stopping before the MIDI take and the Panic at the end.
    const double takeSeconds =
        std::clamp(phaseSeconds / 8.0, kShortestTakeSeconds, kLongestTakeSeconds);
    const double cycle = takeSeconds + kTakePauseSeconds;
    // Example for a 10 s phase: takes are 5 s (1.25 clamped up) and the cycle is 6 s. Recording
    // runs from 0.5 to 5.5 s and again from 6.5 s until the 7 s cutoff, before the MIDI take at
    // 7.5 s.
    const bool wantRecording = seconds > 0.5 && seconds < 0.7 * phaseSeconds &&
                               std::fmod(seconds - 0.5, cycle) < takeSeconds;
    // Record is written only on a change, so a take costs one call at each end.
    if (wantRecording != mRecording)
    {
        if (wantRecording)
        {
            // Odd-numbered cycles overdub: in the 10 s example, the second take starting at 6.5 s
            // matches the track's length.
            const bool overdub = static_cast<int>((seconds - 0.5) / cycle) % 2 == 1;
            Set(kRecLength, overdub ? 0.0f : 1.0f); // "Match Track" or "Free Length"
        }
        Set(kRecord, wantRecording ? 1.0f : 0.0f, kTakeCall);
        mRecording = wantRecording;
    }
    // For a 10 s phase: Undo All at tick 450, Redo All at 480 and Reset at 600, so near 4.5, 4.8
    // and 6.0 s.
    const int undoAllTick = static_cast<int>(0.45 * phaseSeconds * 100);
    if (tick == undoAllTick)
    {
        Press(kUndoAll, kUndoRedoAllCall);
    }
    else if (tick == undoAllTick + 30)
    {
        Press(kRedoAll, kUndoRedoAllCall);
    }
    else if (tick == static_cast<int>(0.6 * phaseSeconds * 100))
    {
        Press(kReset, kResetCall);
    }
}
