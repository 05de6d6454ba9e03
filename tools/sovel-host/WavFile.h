// Reading and writing sound files through libsndfile. Any format libsndfile reads comes in;
// output is 32-bit float WAV, so nothing the plug-in produces is clipped.
#pragma once

#include "AudioBuffer.h"

#include <string>

class WavFile
{
  public:
    static bool Read(const std::string& path, AudioBuffer& out, std::string& error);
    static bool Write(const std::string& path, const AudioBuffer& audio, std::string& error);
};
