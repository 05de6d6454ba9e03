// Feeds a prepared plug-in one block at a time: input frames in, script events and MIDI
// before the block, the process call in the chosen precision, output frames out, meters and
// the transport advanced after it.
#pragma once

#include "AudioBuffer.h"
#include "LevelMeter.h"
#include "PluginHost.h"
#include "ScriptPlayer.h"

#include <string>
#include <vector>

struct RenderSettings
{
    int blockSize = 512;
    bool doublePrecision = false;
    // Connected channel counts; -1 keeps the plug-in's own counts and sends no speaker
    // arrangement.
    int inputs = -1;
    int outputs = -1;
};

class BlockRenderer
{
  public:
    BlockRenderer(PluginHost& host, ScriptPlayer& script);

    // Sets up the suspended, loaded plug-in (sample rate, block size, arrangement, precision)
    // and resumes it.
    bool Prepare(const RenderSettings& settings, double sampleRate, std::string& error);

    // One block of `frames` (at most the block size). Input channel c reads channel
    // c % input.ChannelCount() at `inputPos`, silence past the end. The outputs are appended to
    // `output` when it is given.
    void ProcessBlock(const AudioBuffer& input, int64_t inputPos, int frames, AudioBuffer* output);

    // A whole offline render of `frames` frames; a progress line goes to stderr when
    // `showProgress` is set.
    void Render(const AudioBuffer& input, int64_t frames, AudioBuffer& output, bool showProgress);

    int ConnectedInputs() const { return mConnectedInputs; }
    int ConnectedOutputs() const { return mConnectedOutputs; }
    int64_t FramesProcessed() const { return mPosition; }
    // Peak and RMS of output channels [first, first + count).
    LevelMeter OutputLevels(int first, int count) const;
    const std::vector<std::string>& Warnings() const { return mWarnings; }

  private:
    void SetEvents();

    PluginHost& mHost;
    ScriptPlayer& mScript;
    RenderSettings mSettings;
    int mConnectedInputs = 0;
    int mConnectedOutputs = 0;
    int64_t mPosition = 0;
    // One buffer per channel the plug-in declares or the host connects, whichever is more.
    std::vector<std::vector<double>> mDoubleIn, mDoubleOut;
    std::vector<std::vector<float>> mFloatIn, mFloatOut;
    std::vector<double*> mDoubleInPtrs, mDoubleOutPtrs;
    std::vector<float*> mFloatInPtrs, mFloatOutPtrs;
    std::vector<LevelMeter> mMeters;
    std::vector<VstMidiEvent> mMidi;
    std::vector<unsigned char> mEventsStorage;
    std::vector<std::string> mWarnings;
};
