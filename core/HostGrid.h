// The host's musical grid at the first sample of an audio block, and the rounding rule that
// turns grid positions into samples.
//
// The ppq position is the host's, except that one within a rounding step of what the sample
// position gives at the current tempo is taken as that (hosts that count in ticks round it).
//
// Rounding rule: a boundary at musical position g falls on the first sample whose own position
// is at or after g (within kBoundaryTolerance of a sample, to absorb the host's rounding). It is
// computed afresh in every block from the ppq position the host reports for that block's first
// sample, never by adding up beat lengths, so a take of N bars is within one sample of N exact
// bars wherever in the song it lies, even where a beat is not a whole number of samples.
//
// Plain value type; the audio block fills one per block (audio thread only).
#pragma once

#include "commands/MusicalTime.h"

#include <cstdint>

struct ITransportInfo;

struct HostGrid
{
    // A boundary this close after a sample's start counts as falling on that sample.
    static constexpr double kBoundaryTolerance = 1.0e-3;

    // True when the host plays and reports ppq position, tempo, bar start and time signature.
    bool valid = false;
    double samplePosition = 0.0;
    double ppq = 0.0;      // quarter notes at the block's first sample
    double barStart = 0.0; // quarter notes, the bar line at or before ppq
    double samplesPerQuarter = 0.0;
    int numerator = 4;
    int denominator = 4;

    // Reads what the host reported; anything missing or unusable leaves the grid invalid.
    static HostGrid FromTransport(const ITransportInfo& info, double sampleRate) noexcept;

    double QuartersPerBeat() const noexcept { return 4.0 / denominator; }
    double QuartersPerBar() const noexcept { return numerator * QuartersPerBeat(); }
    double QuartersPerUnit(GridUnit unit) const noexcept;
    // The first boundary of the unit that falls on the block's first sample or a later one, in
    // quarter notes.
    double NextBoundary(GridUnit unit) const noexcept;
    // Offset in the block of the sample a grid position falls on (may lie outside the block).
    std::int64_t OffsetOf(double position) const noexcept;
    // Offset of the next boundary when it falls inside a block of `frames`, else -1.
    int BoundaryOffsetIn(GridUnit unit, int frames) const noexcept;
    // Samples from the sample on which `position` fell to the block's first sample (negative
    // when position lies ahead).
    std::int64_t SamplesSince(double position) const noexcept;
    // The beat of the bar at the block's first sample, 1-based.
    int BeatInBar() const noexcept;
    // ppq expected at the first sample of the block after one of `frames`.
    double PpqAfter(int frames) const noexcept { return ppq + frames / samplesPerQuarter; }
};
