#pragma once

#include "engine/LoopChannel.h"

namespace sovel
{

// How a take's length is set.
enum class RecordLength : int
{
    MatchTrack = 0, // held to the track's longest layer and started in step with it
    FreeLength = 1, // as long as the take runs
};

// The recorder's settings, owned by the plug-in object (its recorder parameters write them)
// and passed to the track operations that start and stop a take. The recording and replace
// flags and the record track stay with the plug-in object.
struct RecorderSettings
{
    RecordLength lengthMode = RecordLength::MatchTrack;
    bool autoPlay = true;
    int direction = kDirectionForward;
    double attenuation = 1.0; // factor on what a self-overdub writes over (the Atten value squared)
    double blend = 1.0;
    double rate = 1.0;
};

} // namespace sovel
