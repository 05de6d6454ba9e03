/*
 * Implements the info, render and editor commands on top of PluginHost. Each command first runs
 * LoadPlugin, which sets up the simulated transport, opens the plug-in and announces sample rate
 * and block size. Render and editor then share PrepareAudio, which loads or generates the input,
 * prepares the performance script at the input's rate and prepares the BlockRenderer. Render
 * processes the whole length offline and writes one WAV per pair of outputs. Editor opens the
 * plug-in window and, with --audio, feeds audio in real time on a second thread. Errors go to
 * stderr through Fail, whose return value of 1 becomes the exit status.
 */
#include "HostCommands.h"

#include "BlockRenderer.h"
#include "EditorWindow.h"
#include "InfoReport.h"
#include "PerformanceScript.h"
#include "PluginHost.h"
#include "TestSignal.h"
#include "WavFile.h"
#include "WaveformPicture.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

namespace
{
constexpr double kDefaultRate = 44100.0;
constexpr double kDefaultSignalSeconds = 5.0;
constexpr double kProgressAfterSeconds = 5.0; // audio length above which progress is shown

// Prints the message with the tool's prefix and returns 1, so callers can return it or store it as
// the exit status.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "sovel-host: %s\n", message.c_str());
    return 1;
}

bool LoadPlugin(const HostOptions& options, PluginHost& host, std::string& error)
{
    // The transport is configured before Load, so the plug-in sees these values from the moment it
    // opens. LocateBars and SetPlaying can mark the transport changed, and the Advance(0) below
    // clears that flag.
    host.Transport().SetProvidesTimeInfo(options.timeInfo);
    host.Transport().SetPlaying(options.transportPlaying);
    host.Transport().SetTempo(options.tempo);
    host.Transport().SetSignature(options.numerator, options.denominator);
    host.Transport().LocateBars(options.startBars);
    host.Transport().SetLoopBars(options.loopStartBars, options.loopEndBars);
    host.Transport().Advance(0); // the starting state is no change
    if (!host.Load(options.pluginPath, error))
    {
        return false;
    }
    // What a host announces right after opening; a render announces its own values again.
    host.SetSampleRate(options.sampleRate > 0.0 ? options.sampleRate : kDefaultRate);
    host.SetBlockSize(options.blockSize);
    return true;
}

// The input: a file (resampled when --rate differs) or a built-in signal.
bool LoadInput(const HostOptions& options, int channels, AudioBuffer& input, std::string& error)
{
    if (!options.inputPath.empty())
    {
        if (!WavFile::Read(options.inputPath, input, error))
        {
            return false;
        }
        // Resampling happens only when --rate was given and differs from the file. With --rate
        // 48000 and a 44100 Hz file the input becomes 48000 Hz, and input.sampleRate is the rate
        // every later step uses.
        if (options.sampleRate > 0.0 && options.sampleRate != input.sampleRate)
        {
            input = input.Resampled(options.sampleRate);
        }
        return true;
    }
    const double rate = options.sampleRate > 0.0 ? options.sampleRate : kDefaultRate;
    const double seconds = options.seconds >= 0.0 ? options.seconds : kDefaultSignalSeconds;
    // At least one channel is generated even for a plug-in reporting zero inputs. Without --rate
    // and --seconds the signal lasts 5 seconds at 44100 Hz.
    return TestSignal::Generate(options.signal, rate, seconds, std::max(1, channels), input, error);
}

bool PrepareScript(const HostOptions& options, const PluginHost& host, double rate,
                   ScriptPlayer& player, std::string& error)
{
    PerformanceScript script;
    // Without --script the empty script is still handed to the player, so Prepare runs in every
    // case. A load failure puts the file name before the script's error text.
    if (!options.scriptPath.empty() && !script.LoadFile(options.scriptPath))
    {
        error = options.scriptPath + ":\n" + script.ErrorText();
        return false;
    }
    return player.Prepare(script.Events(), host, rate, error);
}

// Input, script and processing setup shared by the render and the editor's audio thread.
bool PrepareAudio(const HostOptions& options, PluginHost& host, AudioBuffer& input,
                  ScriptPlayer& script, BlockRenderer& renderer, std::string& error)
{
    // A negative --io input count falls back to the plug-in's own input count, which sets the
    // channel count of a generated signal.
    const int inputChannels = options.inputs >= 0 ? options.inputs : host.Effect()->numInputs;
    const RenderSettings settings{options.blockSize, options.doublePrecision, options.inputs,
                                  options.outputs};
    // The order matters: the script and the renderer are prepared at input.sampleRate, which is
    // known only after LoadInput (the file's rate, the resampled rate or the default). The &&
    // chain stops at the first failure, leaving that step's message in error.
    return LoadInput(options, inputChannels, input, error) &&
           PrepareScript(options, host, input.sampleRate, script, error) &&
           renderer.Prepare(settings, input.sampleRate, error);
}

std::string FormatDecibels(double level)
{
    const double db = LevelMeter::ToDecibels(level);
    char text[32];
    // A level whose decibel value is not finite prints as -inf; any other prints with two
    // decimals, as in -6.02.
    std::snprintf(text, sizeof text, std::isfinite(db) ? "%.2f" : "-inf", db);
    return text;
}

bool WriteText(const std::string& path, const std::string& text, std::string& error)
{
    // Binary mode writes the text's newlines unchanged. A file that cannot be opened also makes
    // the write fail, which gives the single message.
    std::ofstream file(path, std::ios::binary);
    if (!(file << text))
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void PrintWarnings(const BlockRenderer& renderer)
{
    for (const std::string& warning : renderer.Warnings())
    {
        std::fprintf(stderr, "sovel-host: warning: %s\n", warning.c_str());
    }
}
} // namespace

int HostCommands::Info(const HostOptions& options)
{
    PluginHost host(options.identity);
    std::string error;
    if (!LoadPlugin(options, host, error))
    {
        return Fail(error);
    }
    InfoReport::Print(host, std::cout);
    return 0;
}

int HostCommands::Render(const HostOptions& options)
{
    PluginHost host(options.identity);
    std::string error;
    if (!LoadPlugin(options, host, error))
    {
        return Fail(error);
    }
    AudioBuffer input;
    ScriptPlayer script;
    BlockRenderer renderer(host, script);
    if (!PrepareAudio(options, host, input, script, renderer, error))
    {
        return Fail(error);
    }
    // From here on the input's rate, not the option, turns seconds into frames.
    const double rate = input.sampleRate;

    // A file input sets the length unless --seconds cuts it; the script may run past it.
    int64_t frames = input.Frames();
    // Example: a 10 s file at 44100 Hz has 441000 frames, and --seconds 2 cuts it to 88200.
    // Without a file the generated signal's length already reflects --seconds.
    if (!options.inputPath.empty() && options.seconds >= 0.0)
    {
        frames = std::min(frames, static_cast<int64_t>(std::llround(options.seconds * rate)));
    }
    // The script's last event is always rendered: with an event at sample 100000 the length rises
    // to 100001 before the tail (e.g. 1 s, +44100) is added.
    frames = std::max(frames, script.LastEventSample() + 1);
    frames += static_cast<int64_t>(std::llround(options.tailSeconds * rate));

    AudioBuffer output;
    // Progress is shown only for renders longer than five seconds of audio, i.e. more than 220500
    // frames at 44100 Hz.
    renderer.Render(input, frames, output, double(frames) > kProgressAfterSeconds * rate);
    host.Suspend();
    PrintWarnings(renderer);

    std::printf("render frames=%lld rate=%.0f block=%d precision=%s inputs=%d outputs=%d\n",
                static_cast<long long>(frames), rate, options.blockSize,
                options.doublePrecision ? "double" : "single", renderer.ConnectedInputs(),
                renderer.ConnectedOutputs());
    int status = 0;
    // Outputs are grouped in pairs, one WAV per bus. With 5 connected outputs, bus 1 takes
    // channels 0-1, bus 2 channels 2-3 and bus 3 channel 4 alone.
    for (int first = 0, bus = 1; first < renderer.ConnectedOutputs(); first += 2, ++bus)
    {
        const int count = std::min(2, renderer.ConnectedOutputs() - first);
        AudioBuffer busAudio(0, 0, rate);
        for (int c = first; c < first + count; ++c)
        {
            // The channels are moved out of output, leaving its entries emptied; each is moved
            // once because the buses don't overlap.
            busAudio.channels.push_back(std::move(output.channels[static_cast<size_t>(c)]));
        }
        const std::string base = options.outPrefix + "-bus" + std::to_string(bus);
        // The PNG is written only with --png and only after its WAV succeeded. A failure sets
        // status to 1, but the remaining buses are still written and every bus's levels are still
        // printed.
        if (!WavFile::Write(base + ".wav", busAudio, error) ||
            (options.pictures &&
             !WaveformPicture::Write(base + ".png", busAudio, "bus " + std::to_string(bus), error)))
        {
            status = Fail(error);
        }
        const LevelMeter levels = renderer.OutputLevels(first, count);
        std::printf("bus=%d channels=%d peak=%.6f rms=%.6f peak_dbfs=%s rms_dbfs=%s file=%s.wav\n",
                    bus, count, levels.Peak(), levels.Rms(), FormatDecibels(levels.Peak()).c_str(),
                    FormatDecibels(levels.Rms()).c_str(), base.c_str());
    }
    const std::vector<AutomationRecord> automation = host.Recorder().Automation();
    const std::vector<MidiRecord> midi = host.Recorder().Midi();
    std::printf("automation=%zu midi_out=%zu\n", automation.size(), midi.size());
    // Recorded automation and MIDI are always counted but written only when a path was given;
    // either failure makes the exit status 1.
    if ((!options.automationOutPath.empty() &&
         !WriteText(options.automationOutPath, HostRecorder::FormatAutomation(automation),
                    error)) ||
        (!options.midiOutPath.empty() &&
         !WriteText(options.midiOutPath, HostRecorder::FormatMidi(midi), error)))
    {
        status = Fail(error);
    }
    return status;
}

int HostCommands::Editor(const HostOptions& options)
{
    PluginHost host(options.identity);
    std::string error;
    if (!LoadPlugin(options, host, error))
    {
        return Fail(error);
    }
    // Audio runs as in a real host: on its own thread, in real time, while the editor idles.
    AudioBuffer input;
    ScriptPlayer script;
    BlockRenderer renderer(host, script);
    if (options.editorAudio)
    {
        HostOptions signalOptions = options;
        // An unset --seconds becomes the default here, so a generated signal for the editor's
        // audio gets a finite length.
        signalOptions.seconds = options.seconds >= 0.0 ? options.seconds : kDefaultSignalSeconds;
        if (!PrepareAudio(signalOptions, host, input, script, renderer, error))
        {
            return Fail(error);
        }
    }
    EditorWindow editor(host);
    if (!editor.Open(error))
    {
        return Fail(error);
    }
    std::printf("editor width=%d height=%d\n", editor.Width(), editor.Height());
    // Flushed so the size line reaches a pipe before the window blocks in Run.
    std::fflush(stdout);

    std::atomic<bool> stopAudio = false;
    std::thread audio;
    if (options.editorAudio)
    {
        audio = std::thread(
            [&]
            {
                const auto start = std::chrono::steady_clock::now();
                // Each block is processed, then the thread sleeps until the absolute time at which
                // that block ends, so timing errors don't accumulate. At 512 frames and 44100 Hz,
                // block n ends 512(n+1)/44100 s after start, about 11.6 ms apart. stopAudio is
                // checked once per block.
                for (int64_t pos = 0; !stopAudio; pos += options.blockSize)
                {
                    renderer.ProcessBlock(input, pos, options.blockSize, nullptr);
                    std::this_thread::sleep_until(
                        start + std::chrono::duration<double>(double(pos + options.blockSize) /
                                                              input.sampleRate));
                }
            });
    }
    const double seconds = options.seconds >= 0.0 ? options.seconds : kDefaultSignalSeconds;
    // Run reports whether the window is still open, and the screenshot is attempted only then.
    const bool stillOpen = editor.Run(seconds, options.gestures);
    int status = 0;
    if (stillOpen && !options.screenshotPath.empty())
    {
        if (editor.Screenshot(options.screenshotPath, error))
        {
            std::printf("screenshot=%s\n", options.screenshotPath.c_str());
        }
        else
        {
            status = Fail(error);
        }
    }
    // The audio thread captures locals by reference, so it is stopped and joined before the
    // renderer is read, before the editor closes and before return. A std::thread still joinable
    // at scope end would call std::terminate.
    if (audio.joinable())
    {
        stopAudio = true;
        audio.join();
        PrintWarnings(renderer);
        const LevelMeter levels = renderer.OutputLevels(0, renderer.ConnectedOutputs());
        std::printf("audio frames=%lld peak=%.6f rms=%.6f\n",
                    static_cast<long long>(renderer.FramesProcessed()), levels.Peak(),
                    levels.Rms());
    }
    editor.Close();
    const std::vector<AutomationRecord> automation = host.Recorder().Automation();
    std::printf("automation=%zu\n", automation.size());
    // Only automation is written by this command; MIDI sent by the plug-in is not reported here.
    if (!options.automationOutPath.empty() &&
        !WriteText(options.automationOutPath, HostRecorder::FormatAutomation(automation), error))
    {
        status = Fail(error);
    }
    return status;
}
