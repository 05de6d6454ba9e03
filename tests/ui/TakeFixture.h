// Tracks with real recorded layers, for the editor read-outs that draw from them.
#pragma once

#include "engine/IndexableList.h"
#include "engine/RecorderSettings.h"
#include "engine/SampleBlockPool.h"

#include <algorithm>
#include <vector>

struct TakeFixture
{
    sovel::SampleBlockPool pool;
    sovel::Track track;

    TakeFixture()
    {
        track.SetPool(&pool);
        track.ClearTrack();
        track.SetPlayState(sovel::PlayState::kPlaying);
    }
    ~TakeFixture() { track.ClearTrack(); }

    // Records a take of `frames` samples of a constant `level` and commits it.
    void Record(int frames, sovel::RecordLength mode = sovel::RecordLength::FreeLength,
                double level = 0.5)
    {
        sovel::RecorderSettings settings;
        settings.lengthMode = mode;
        track.StartTake(false, settings);
        Run(frames, level);
        track.StopTake(settings.direction);
    }

    // Plays (and records, while a take runs) `frames` samples of a constant input.
    void Run(int frames, double level = 0.0)
    {
        constexpr int kBlock = 256;
        std::vector<double> in(kBlock, level), out0(kBlock), out1(kBlock);
        for (int done = 0; done < frames; done += kBlock)
        {
            const int n = std::min(kBlock, frames - done);
            pool.TopUpReserve(track.IsRecording());
            track.Process(in.data(), in.data(), out0.data(), out1.data(), n);
        }
    }
};
