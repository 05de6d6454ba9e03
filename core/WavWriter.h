// Writes stereo 32-bit float WAV files, the format exported loops take into a DAW's timeline.
#pragma once

#include <string>

// Writes frames of left/right into path; false when the file could not be written in full.
bool WriteStereoWav(const std::string& path, const double* left, const double* right, long frames,
                    int sampleRate);
