#pragma once

#include "engine/InputFilter.h"

namespace sovel
{

// A value that moves to its target in a straight line over a fade length instead of
// stepping. With a fade length of 0 it follows the target at once.
struct LinearRamp
{
    double value = 1.0;
    double target = 1.0;
    double step = 0.0;

    bool Moving() const noexcept { return value != target; }
    // Sets a new goal; the slope is fixed here so the ramp stays straight while it runs.
    void MoveTo(double goal, int fadeSamples) noexcept
    {
        target = goal;
        if (fadeSamples <= 0)
            value = goal;
        else
            step = (goal - value) / fadeSamples;
    }
    void Advance() noexcept
    {
        value += step;
        if ((step > 0.0 && value >= target) || (step < 0.0 && value <= target) || step == 0.0)
            value = target;
    }
};

// The fade state of one LoopChannel: the margin of audio kept past a take's end for the seam
// crossfade and the take's fade-out, the gain and presence ramps that keep switches from
// stepping, and a second read head that fades out from where the play head jumped away.
//
// Lengths: `fadeSamples` is in output samples; the margin and the crossfade regions are in
// stored positions, one fade at the rate the take was recorded at. The regions do not follow
// later rate changes, so a change of rate never moves the crossfade under the play head.
struct ChannelFades
{
    int fadeSamples = 0;

    // --- margin past the take's end (stored samples) ---
    int marginLength = 0;    // what the take keeps; 0 = no margin (recorded without fades)
    int marginWritten = 0;   // stored so far, at storage offsets past the take's material
    int marginAfterStop = 0; // still to take from the input after the take stopped
    double marginRate = 1.0; // the rate the take was recorded at
    // The take's input filters as they were when it stopped: a rate change right after the
    // stop redesigns the channel's own, which would put a transient into the margin.
    InputFilter marginFilter1;
    InputFilter marginFilter2;
    bool cursorWrapped = false; // a synchronised take began writing over its own first pass
    bool stopped = false;       // the take ended; its margin is all it will get
    // Fade-out of the pass being written over the take's own first pass, at its cursor.
    int stopRampLength = 0;
    int stopRampDone = 0;

    // --- switches ---
    LinearRamp gain{-1.0, -1.0, 0.0}; // value -1: not yet following the channel's gain
    LinearRamp presence;              // 1 audible, 0 switched off (undone or muted)
    bool switchedOn = true;
    bool muted = false;

    // --- jumps of the play head ---
    double ghostPosition = 0.0;
    double ghostRate = 1.0;
    bool ghostReverse = false;
    int ghostLeft = 0; // output samples the old head still sounds

    bool MarginPending() const noexcept
    {
        return marginAfterStop > 0 || stopRampDone < stopRampLength;
    }
};

} // namespace sovel
