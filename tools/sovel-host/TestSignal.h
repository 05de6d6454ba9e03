// Built-in input signals, so a render needs no input file. A signal is named by a description:
//   sine[:<Hz>[:<amplitude>]]   steady sine, default 440 Hz at 0.5
//   burst[:<seconds>]           the default sine for the given time (default 1 s), then silence
//   noise[:<amplitude>]         white noise from a fixed seed, default 0.25
//   impulse                     a single 1.0 at the start of every second
//   silence
//   groove                      120 BPM drums, bass and lead taking turns, for demonstrations
// Every signal is deterministic: the same description gives the same samples.
#pragma once

#include "AudioBuffer.h"

#include <string>

class TestSignal
{
  public:
    static bool Generate(const std::string& description, double sampleRate, double seconds,
                         int channels, AudioBuffer& out, std::string& error);

  private:
    static void Groove(AudioBuffer& out);
};
