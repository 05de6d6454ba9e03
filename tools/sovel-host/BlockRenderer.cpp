/*
 * Drives an offline render of a loaded plug-in one block at a time. Prepare must run first: it
 * fixes the sample rate, block size, channel arrangement and precision, sizes the per-channel
 * buffers and the pointer arrays passed to the process calls, and resumes the plug-in.
 * ProcessBlock then applies the script for the block, sends any MIDI, fills the inputs, calls the
 * process function and appends the connected outputs while feeding the meters. Render repeats
 * ProcessBlock over a whole length. mPosition, the meters and the warnings carry state from block
 * to block.
 */
#include "BlockRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include <unistd.h>

BlockRenderer::BlockRenderer(PluginHost& host, ScriptPlayer& script) : mHost(host), mScript(script)
{}

bool BlockRenderer::Prepare(const RenderSettings& settings, double sampleRate, std::string& error)
{
    AEffect* effect = mHost.Effect();
    if (!effect || settings.blockSize <= 0)
    {
        error = "no plug-in loaded or a bad block size";
        return false;
    }
    mSettings = settings;
    mHost.SetSampleRate(sampleRate);
    mHost.SetBlockSize(settings.blockSize);
    // An arrangement is sent only when a count is given; the other side keeps the plug-in's
    // declared count, so inputs 2 with outputs -1 on a six-output plug-in asks for 2 in and 6 out.
    // A refusal is recorded as a warning and does not stop Prepare.
    if (settings.inputs >= 0 || settings.outputs >= 0)
    {
        const int inputs = settings.inputs >= 0 ? settings.inputs : effect->numInputs;
        const int outputs = settings.outputs >= 0 ? settings.outputs : effect->numOutputs;
        if (!mHost.SetChannelCounts(inputs, outputs))
        {
            mWarnings.push_back("the plug-in did not accept " + std::to_string(inputs) + " in, " +
                                std::to_string(outputs) + " out");
        }
    }
    // Read the counts after the arrangement: a plug-in may change them in response.
    mConnectedInputs =
        settings.inputs >= 0 ? std::min(settings.inputs, effect->numInputs) : effect->numInputs;
    // A requested count is capped at what the plug-in now declares: asking 8 outputs of a
    // two-output plug-in connects 2.
    mConnectedOutputs =
        settings.outputs >= 0 ? std::min(settings.outputs, effect->numOutputs) : effect->numOutputs;
    if (settings.doublePrecision && !mHost.SetDoublePrecision(true))
    {
        error = "the plug-in cannot process double precision";
        return false;
    }
    // Single precision needs either the replacing flag or a process function pointer; ProcessBlock
    // picks between the two the same way.
    if (!settings.doublePrecision && !(effect->flags & effFlagsCanReplacing) && !effect->process)
    {
        error = "the plug-in has no single-precision process call";
        return false;
    }
    const auto frames = static_cast<size_t>(settings.blockSize);
    // Each buffer set has at least as many channels as the plug-in declares, so the pointer arrays
    // cover every channel the process call may touch.
    const auto inCount = static_cast<size_t>(std::max(effect->numInputs, mConnectedInputs));
    const auto outCount = static_cast<size_t>(std::max(effect->numOutputs, mConnectedOutputs));
    mDoubleIn.assign(inCount, std::vector<double>(frames));
    mDoubleOut.assign(outCount, std::vector<double>(frames));
    mFloatIn.assign(inCount, std::vector<float>(frames));
    mFloatOut.assign(outCount, std::vector<float>(frames));
    // The pointer arrays are rebuilt after assign because assign reallocates the channel vectors.
    // Later code only fills and copies into those vectors, so the pointers stay valid until the
    // next Prepare.
    mDoubleInPtrs.clear();
    mFloatInPtrs.clear();
    mDoubleOutPtrs.clear();
    mFloatOutPtrs.clear();
    for (size_t c = 0; c < inCount; ++c)
    {
        mDoubleInPtrs.push_back(mDoubleIn[c].data());
        mFloatInPtrs.push_back(mFloatIn[c].data());
    }
    for (size_t c = 0; c < outCount; ++c)
    {
        mDoubleOutPtrs.push_back(mDoubleOut[c].data());
        mFloatOutPtrs.push_back(mFloatOut[c].data());
    }
    // One meter per connected output, and the render position restarts at zero.
    mMeters.assign(static_cast<size_t>(mConnectedOutputs), LevelMeter());
    mPosition = 0;
    mHost.Resume();
    return true;
}

// Builds the VstEvents block in a byte buffer that only grows. The header's events array has room
// for two pointers, so the buffer holds the header plus max(count, 2) pointers; five events need
// the header plus five. Each pointer points into mMidi, which must stay unchanged until the
// plug-in has taken the events.
void BlockRenderer::SetEvents()
{
    const size_t count = mMidi.size();
    const size_t bytes =
        offsetof(VstEvents, events) + std::max<size_t>(count, 2) * sizeof(VstEvent*);
    if (mEventsStorage.size() < bytes)
    {
        mEventsStorage.resize(bytes);
    }
    auto* events = reinterpret_cast<VstEvents*>(mEventsStorage.data());
    events->numEvents = static_cast<int32_t>(count);
    events->reserved = 0;
    for (size_t i = 0; i < count; ++i)
    {
        events->events[i] = reinterpret_cast<VstEvent*>(&mMidi[i]);
    }
    mHost.Dispatch(effProcessEvents, 0, 0, events);
}

void BlockRenderer::ProcessBlock(const AudioBuffer& input, int64_t inputPos, int frames,
                                 AudioBuffer* output)
{
    // The channel buffers hold exactly blockSize frames, so a larger request is cut to it and a
    // negative one becomes zero.
    frames = std::clamp(frames, 0, mSettings.blockSize);
    AEffect* effect = mHost.Effect();
    // The recorder position and the script are applied before processing, so events and changes
    // for this block reach the plug-in before its process call.
    mHost.Recorder().SetPosition(mPosition);
    mScript.ApplyBlock(mHost, mPosition, frames, mMidi, mWarnings);
    if (!mMidi.empty())
    {
        SetEvents();
    }

    // Example: a 1000-frame input read at 896 for 512 frames copies 104 frames; the rest of the
    // block stays zero from the fill above.
    const int64_t available = std::clamp<int64_t>(input.Frames() - inputPos, 0, frames);
    for (size_t c = 0; c < mDoubleIn.size(); ++c)
    {
        std::vector<double>& in = mDoubleIn[c];
        std::fill(in.begin(), in.end(), 0.0);
        // Only connected inputs receive audio, each from channel c modulo the input's channel
        // count, so a mono file feeds every connected input.
        if (static_cast<int>(c) < mConnectedInputs && input.ChannelCount() > 0)
        {
            const std::vector<double>& source =
                input.channels[c % static_cast<size_t>(input.ChannelCount())];
            std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(inputPos), available,
                        in.begin());
        }
    }

    // Outputs are zeroed first: the replacing calls overwrite them, and the accumulating process
    // call then adds to silence.
    if (mSettings.doublePrecision)
    {
        for (std::vector<double>& out : mDoubleOut)
        {
            std::fill(out.begin(), out.end(), 0.0);
        }
        effect->processDoubleReplacing(effect, mDoubleInPtrs.data(), mDoubleOutPtrs.data(), frames);
    }
    else
    {
        for (size_t c = 0; c < mFloatIn.size(); ++c)
        {
            std::transform(mDoubleIn[c].begin(), mDoubleIn[c].end(), mFloatIn[c].begin(),
                           [](double s) { return static_cast<float>(s); });
        }
        for (std::vector<float>& out : mFloatOut)
        {
            std::fill(out.begin(), out.end(), 0.0f);
        }
        if (effect->flags & effFlagsCanReplacing)
        {
            effect->processReplacing(effect, mFloatInPtrs.data(), mFloatOutPtrs.data(), frames);
        }
        else
        {
            effect->process(effect, mFloatInPtrs.data(), mFloatOutPtrs.data(), frames);
        }
        // Float results are copied back into the double buffers so metering and output below share
        // one path.
        for (size_t c = 0; c < mFloatOut.size(); ++c)
        {
            std::copy(mFloatOut[c].begin(), mFloatOut[c].end(), mDoubleOut[c].begin());
        }
    }

    // Only connected outputs are metered and appended; output must already have at least that many
    // channels, as Render creates it.
    for (int c = 0; c < mConnectedOutputs; ++c)
    {
        const std::vector<double>& out = mDoubleOut[static_cast<size_t>(c)];
        mMeters[static_cast<size_t>(c)].Add(out.data(), frames);
        if (output)
        {
            std::vector<double>& dst = output->channels[static_cast<size_t>(c)];
            dst.insert(dst.end(), out.begin(), out.begin() + frames);
        }
    }
    // The position and the transport advance after the block, so the next block's script and
    // recorder see its start.
    mPosition += frames;
    mHost.Transport().Advance(frames);
}

void BlockRenderer::Render(const AudioBuffer& input, int64_t frames, AudioBuffer& output,
                           bool showProgress)
{
    // The output starts empty with one channel per connected output, with space reserved for the
    // whole render.
    output = AudioBuffer(mConnectedOutputs, 0, mHost.SampleRate());
    for (std::vector<double>& channel : output.channels)
    {
        channel.reserve(static_cast<size_t>(frames));
    }
    // A terminal gets one line updated in place, a log a line every quarter.
    const bool terminal = isatty(STDERR_FILENO) != 0;
    // Progress prints when percent / step changes. Example: with step 5, the first block reaching
    // 5% gives bucket 1 against lastPercent -1, whose bucket is 0 in integer division, so it
    // prints. With zero frames the loop never runs and never divides.
    const int step = terminal ? 5 : 25;
    int lastPercent = -1;
    for (int64_t pos = 0; pos < frames; pos += mSettings.blockSize)
    {
        const auto count = static_cast<int>(std::min<int64_t>(mSettings.blockSize, frames - pos));
        ProcessBlock(input, pos, count, &output);
        const auto percent = static_cast<int>((pos + count) * 100 / frames);
        if (showProgress && percent / step != lastPercent / step)
        {
            std::fprintf(stderr,
                         terminal ? "\rrendering: %3d%% (%.1f of %.1f s)"
                                  : "rendering: %3d%% (%.1f of %.1f s)\n",
                         percent, static_cast<double>(pos + count) / mHost.SampleRate(),
                         static_cast<double>(frames) / mHost.SampleRate());
            lastPercent = percent;
        }
    }
    // Ends the line that was rewritten in place with carriage returns.
    if (showProgress && terminal)
    {
        std::fprintf(stderr, "\n");
    }
}

// Merges the meters of the channels in range; channels at or past the connected count are ignored,
// and count 0 gives an empty meter.
LevelMeter BlockRenderer::OutputLevels(int first, int count) const
{
    LevelMeter levels;
    for (int c = first; c < first + count && c < mConnectedOutputs; ++c)
    {
        levels.Merge(mMeters[static_cast<size_t>(c)]);
    }
    return levels;
}
