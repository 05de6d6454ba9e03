/*
 * Drives a loaded plug-in through a random performance that draws everything from one seeded
 * generator, so the same seed and settings replay the same events and block sizes. Run warms up
 * for about a second, records the starting heap, then alternates PerformEvents and ProcessBlock
 * until the frame total is reached, calling PanicAndCheckMemory on a schedule and once at the end.
 * PerformEvents turns random draws into parameter changes, MIDI, takes and button presses;
 * ProcessBlock feeds a synthetic input, renders through processDoubleReplacing and checks every
 * output sample. mPosition, mTakeEnds and mNextEvent tie event timing to the frames processed.
 */
#include "SoakPerformer.h"

#include "MemoryProbe.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Channel counts of the buffers built here; main announces the same 2 inputs and 8 outputs to the
// plug-in.
constexpr int kInputs = 2;
constexpr int kOutputs = 8;
// Blocks run after Panic so the pool gives back its excess a few blocks at a time.
constexpr int kTrimBlocks = 2000;

// A suffix longer than the text yields false before any compare is tried.
bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}
} // namespace

SoakPerformer::SoakPerformer(PluginHost& host, const SoakSettings& settings)
    : mHost(host), mSettings(settings), mRandom(settings.seed),
      mInputs(kInputs, std::vector<double>(static_cast<size_t>(settings.blockSize))),
      mOutputs(kOutputs, std::vector<double>(static_cast<size_t>(settings.blockSize)))
{
    // The flag tables are sized once from the parameter count, and RandomParameterChange indexes
    // them with the count it reads at call time.
    FindParameters();
}

int SoakPerformer::Param(const char* name) const
{
    return mHost.FindParameter(name);
}

void SoakPerformer::FindParameters()
{
    const int count = mHost.ParameterCount();
    mIsFeedback.assign(static_cast<size_t>(count), false);
    mExcluded.assign(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i)
    {
        const std::string name = mHost.ParameterName(i);
        // Feedback gains are kept at or below 0 dB: above it a layer grows by design.
        mIsFeedback[static_cast<size_t>(i)] = EndsWith(name, "Sovel");
        // Panic and Reset come on their own schedule; host sync would wait for a transport
        // this host never starts; the record button belongs to the take schedule.
        mExcluded[static_cast<size_t>(i)] = name.empty() || name == "Panic" || name == "Reset" ||
                                            name == "HostSync" || name == "Record" ||
                                            name == "Replace";
    }
}

void SoakPerformer::Press(int index)
{
    if (index >= 0)
    {
        // A press is a rise to 1 and an immediate fall to 0; a negative index is skipped.
        mHost.SetParameter(index, 1.0f);
        mHost.SetParameter(index, 0.0f);
    }
}

void SoakPerformer::RandomParameterChange()
{
    std::uniform_int_distribution<int> pick(0, mHost.ParameterCount() - 1);
    const int index = pick(mRandom);
    // An excluded pick still consumes a draw and yields no change, so mParameterChanges counts
    // only changes applied.
    if (mExcluded[static_cast<size_t>(index)])
    {
        return;
    }
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    float normalized = value(mRandom);
    if (mIsFeedback[static_cast<size_t>(index)])
    {
        // Halving keeps a feedback parameter in the lower half of its normalized range.
        normalized *= 0.5f;
    }
    mHost.SetParameter(index, normalized);
    ++mParameterChanges;
}

void SoakPerformer::SendRandomMidi()
{
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof event;
    // The event lands at a random frame inside the next block, 0 to blockSize - 1.
    event.deltaFrames = std::uniform_int_distribution<int>(0, mSettings.blockSize - 1)(mRandom);
    std::uniform_int_distribution<int> byte(0, 127);
    const int kind = std::uniform_int_distribution<int>(0, 2)(mRandom);
    const int status = kind == 0 ? 0xB0 : kind == 1 ? 0x90 : 0x80;
    // The status is a controller, note-on or note-off with a random low nibble as channel 0 to 15;
    // the two data bytes stay in 0..127.
    event.midiData[0] = static_cast<char>(status | byte(mRandom) % 16);
    event.midiData[1] = static_cast<char>(byte(mRandom));
    event.midiData[2] = static_cast<char>(byte(mRandom));
    VstEvents events{};
    events.numEvents = 1;
    // One event per call, dispatched before the next block is processed.
    events.events[0] = reinterpret_cast<VstEvent*>(&event);
    mHost.Dispatch(effProcessEvents, 0, 0, &events);
    ++mMidiEvents;
}

void SoakPerformer::KeepPlaying()
{
    mHost.SetParameter(Param("Pause"), 0.0f);
    mHost.SetParameter(Param("Play"), 1.0f);
}

void SoakPerformer::ToggleTake()
{
    const int record = Param("Record");
    // A running take ends by releasing Record; the next call starts a new one.
    if (mTakeEnds >= 0)
    {
        mHost.SetParameter(record, 0.0f);
        mTakeEnds = -1;
        return;
    }
    // A random record track, then a take of 0.2 to 30 seconds.
    const int track = std::uniform_int_distribution<int>(0, 3)(mRandom);
    const char* arm[] = {"Rec_A", "Rec_B", "Rec_C", "Rec_D"};
    mHost.SetParameter(Param(arm[track]), 1.0f);
    const double seconds = std::uniform_real_distribution<double>(0.2, 30.0)(mRandom);
    // The end is counted in frames: a 10 s take at 48000 Hz ends 480000 frames after the current
    // position.
    mTakeEnds = mPosition + static_cast<int64_t>(seconds * mSettings.sampleRate);
    // Replace is set for about one take in ten and cleared for the others.
    mHost.SetParameter(Param("Replace"), std::bernoulli_distribution(0.1)(mRandom) ? 1.0f : 0.0f);
    KeepPlaying();
    mHost.SetParameter(record, 1.0f);
    ++mTakes;
}

void SoakPerformer::PerformEvents()
{
    // A due take end is handled on every call, ahead of the event timer, so a take stops at the
    // first block boundary at or after its end.
    if (mTakeEnds >= 0 && mPosition >= mTakeEnds)
    {
        ToggleTake();
    }
    if (mPosition < mNextEvent)
    {
        return;
    }
    // About four events a second of audio, as a busy performer.
    mNextEvent = mPosition + std::uniform_int_distribution<int64_t>(
                                 0, static_cast<int64_t>(mSettings.sampleRate / 2))(mRandom);
    // Draws of 0..99 split into 30 parameter changes, 15 MIDI events, 30 take starts (no effect
    // while a take runs) and 25 button presses.
    const int what = std::uniform_int_distribution<int>(0, 99)(mRandom);
    if (what < 30)
    {
        RandomParameterChange();
    }
    else if (what < 45)
    {
        SendRandomMidi();
    }
    else if (what < 75)
    {
        if (mTakeEnds < 0)
        {
            ToggleTake();
        }
    }
    else
    {
        const char* commands[] = {"Undo", "Redo", "UndoAll", "RedoAll", "Multiply", "Divide"};
        // For what in 75..99, what % 6 picks the command; 75 gives RedoAll.
        Press(Param(commands[what % 6]));
    }
    // Keep the transport mostly playing, so the loops are heard.
    if (what % 10 == 0)
    {
        KeepPlaying();
    }
}

void SoakPerformer::ProcessBlock(int frames, SoakReport& report)
{
    double* in[kInputs];
    double* out[kOutputs];
    for (int c = 0; c < kInputs; ++c)
    {
        for (int k = 0; k < frames; ++k)
        {
            // A two-tone input with a slow swell, loud enough that takes are heard.
            const double t = mPhase + k;
            mInputs[size_t(c)][size_t(k)] =
                0.4 * std::sin(0.013 * t + c) * (0.6 + 0.4 * std::sin(t * 2e-5));
        }
        in[c] = mInputs[size_t(c)].data();
    }
    for (int c = 0; c < kOutputs; ++c)
    {
        out[c] = mOutputs[size_t(c)].data();
    }
    // Only the first frames entries of each output buffer are checked below.
    mHost.Effect()->processDoubleReplacing(mHost.Effect(), in, out, frames);
    mPhase += frames;
    for (int c = 0; c < kOutputs; ++c)
    {
        for (int k = 0; k < frames; ++k)
        {
            const double s = mOutputs[size_t(c)][size_t(k)];
            // Peak output tracks only good samples, so a NaN or an overrun shows in badSamples
            // without distorting the peak.
            if (!std::isfinite(s) || std::abs(s) > mSettings.outputBound)
            {
                ++report.badSamples;
            }
            else
            {
                report.peakOutput = std::max(report.peakOutput, std::abs(s));
            }
        }
    }
    // Warm-up and trim blocks advance report.frames too, so they count toward the run's total.
    mPosition += frames;
    report.frames += frames;
}

void SoakPerformer::PanicAndCheckMemory(SoakReport& report)
{
    // An open take is closed first, so Panic does not find Record held.
    if (mTakeEnds >= 0)
    {
        ToggleTake();
    }
    Press(Param("Panic"));
    // With 512-frame blocks the trim runs 1024000 frames, about 21 s of audio at 48000 Hz.
    for (int i = 0; i < kTrimBlocks; ++i)
    {
        ProcessBlock(mSettings.blockSize, report);
    }
    // malloc_trim(0) hands free heap memory back to the system before the reading.
    malloc_trim(0);
    const size_t heap = MemoryProbe::HeapInUse();
    report.worstHeapAfterPanic = std::max(report.worstHeapAfterPanic, heap);
    ++report.panics;
    // The limit is the starting heap plus heapSlackBytes, 2097152 bytes (2u << 20) by default.
    if (heap > report.startHeap + mSettings.heapSlackBytes)
    {
        ++report.memoryFaults;
        report.faults.push_back("after panic at " + std::to_string(mPosition) +
                                " frames the heap holds " + std::to_string(heap) + " bytes");
    }
}

SoakReport SoakPerformer::Run()
{
    SoakReport report;
    // The start: one second of processing so the pool's reserve exists before measuring.
    KeepPlaying();
    // Integer division: 48000 / 512 gives 93 blocks, just under one second.
    for (int i = 0; i < mSettings.sampleRate / mSettings.blockSize; ++i)
    {
        ProcessBlock(mSettings.blockSize, report);
    }
    report.startHeap = MemoryProbe::HeapInUse();
    // The defaults give 3600 * 48000 = 172800000 frames, counted including warm-up and trim
    // blocks.
    const auto total = static_cast<int64_t>(mSettings.audioSeconds * mSettings.sampleRate);
    const auto panicEvery =
        static_cast<int64_t>(mSettings.panicEverySeconds * mSettings.sampleRate);
    // Panics fall at multiples of panicEvery in report.frames; a value of 0 turns them off, but
    // the closing panic still runs.
    int64_t nextPanic = panicEvery;
    std::uniform_int_distribution<int> size(1, mSettings.blockSize);
    while (report.frames < total)
    {
        PerformEvents();
        // Mostly full blocks; now and then a short one or an empty one, as hosts do.
        const int pick = std::uniform_int_distribution<int>(0, 19)(mRandom);
        // Of 20 draws, 1 gives an empty block, 1 a random length from 1 to blockSize and 18 a full
        // block.
        const int frames = pick == 0 ? 0 : pick == 1 ? size(mRandom) : mSettings.blockSize;
        ProcessBlock(frames, report);
        report.peakHeap = std::max(report.peakHeap, MemoryProbe::HeapInUse());
        if (panicEvery > 0 && report.frames >= nextPanic)
        {
            PanicAndCheckMemory(report);
            nextPanic += panicEvery;
        }
    }
    // A closing panic checks memory once more after the last events.
    PanicAndCheckMemory(report);
    report.takes = mTakes;
    report.parameterChanges = mParameterChanges;
    report.midiEvents = mMidiEvents;
    return report;
}
