// A PNG picture of a rendered bus: one lane per channel with the min/max envelope per pixel
// column, a centre line, one-second ticks and a title. Drawn with cairo, no display needed.
#pragma once

#include "AudioBuffer.h"

#include <string>

class WaveformPicture
{
  public:
    static bool Write(const std::string& path, const AudioBuffer& audio, const std::string& title,
                      std::string& error);
};
