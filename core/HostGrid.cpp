#include "core/HostGrid.h"

#include "plugin/ITransportInfo.h"

#include <cmath>

namespace
{
// Bounds that keep the arithmetic sane whatever a host reports.
constexpr double kMinTempo = 1.0;
constexpr double kMaxTempo = 999.0;
constexpr int kMaxSignature = 64;
// Hosts that keep musical time in ticks report a ppq position rounded to a tick (1/1920 of a
// beat in one common host, some 12 samples at 120 BPM and 48 kHz). A ppq position within this
// many quarter notes of the one the sample position gives at the current tempo is taken to be
// that one: exact for a song in one tempo, and still the host's own after a tempo change.
constexpr double kPpqRoundingQuarters = 1.0 / 256.0;
} // namespace

HostGrid HostGrid::FromTransport(const ITransportInfo& info, double sampleRate) noexcept
{
    HostGrid grid;
    const bool signatureOk = info.mNumerator > 0 && info.mNumerator <= kMaxSignature &&
                             info.mDenominator > 0 && info.mDenominator <= kMaxSignature;
    if (!info.mPlaying || !info.mMusicalTime || !signatureOk || !(sampleRate > 0.0) ||
        !(info.mTempo >= kMinTempo && info.mTempo <= kMaxTempo) ||
        !std::isfinite(info.mPpqPosition) || !std::isfinite(info.mBarStart) ||
        !std::isfinite(info.mSamplePosition))
    {
        return grid;
    }
    grid.valid = true;
    grid.samplePosition = info.mSamplePosition;
    grid.samplesPerQuarter = sampleRate * 60.0 / info.mTempo;
    grid.ppq = info.mPpqPosition;
    const double fromSamples = info.mSamplePosition / grid.samplesPerQuarter;
    if (std::fabs(fromSamples - grid.ppq) < kPpqRoundingQuarters)
    {
        grid.ppq = fromSamples;
    }
    grid.numerator = info.mNumerator;
    grid.denominator = info.mDenominator;
    // A bar start that does not lie within the bar before ppq (hosts differ in how they round
    // it) is replaced by the bar line counted from the song start.
    const double bar = grid.QuartersPerBar();
    grid.barStart = info.mBarStart;
    if (!(grid.barStart <= grid.ppq + 1.0e-9 && grid.ppq - grid.barStart < bar + 1.0e-9))
    {
        grid.barStart = std::floor(grid.ppq / bar + 1.0e-9) * bar;
    }
    return grid;
}

double HostGrid::QuartersPerUnit(GridUnit unit) const noexcept
{
    return unit == GridUnit::kBar ? QuartersPerBar() : QuartersPerBeat();
}

double HostGrid::NextBoundary(GridUnit unit) const noexcept
{
    // The first boundary whose sample is this block's first or a later one: it may lie up to
    // a sample before the block's exact start (the block's first sample is the first at or
    // after it).
    const double unitQuarters = QuartersPerUnit(unit);
    const double earliest = ppq - (1.0 - kBoundaryTolerance) / samplesPerQuarter;
    const double units = std::floor((earliest - barStart) / unitQuarters) + 1.0;
    return barStart + units * unitQuarters;
}

std::int64_t HostGrid::OffsetOf(double position) const noexcept
{
    return static_cast<std::int64_t>(
        std::ceil((position - ppq) * samplesPerQuarter - kBoundaryTolerance));
}

int HostGrid::BoundaryOffsetIn(GridUnit unit, int frames) const noexcept
{
    if (!valid || unit == GridUnit::kOff)
    {
        return -1;
    }
    const std::int64_t offset = OffsetOf(NextBoundary(unit));
    if (offset >= frames)
    {
        return -1;
    }
    return offset < 0 ? 0 : static_cast<int>(offset);
}

std::int64_t HostGrid::SamplesSince(double position) const noexcept
{
    return -OffsetOf(position);
}

int HostGrid::BeatInBar() const noexcept
{
    const double beats = (ppq - barStart) / QuartersPerBeat() + 1.0e-9;
    const int beat = static_cast<int>(std::floor(beats));
    return beat < 0 ? 1 : (beat >= numerator ? numerator : beat + 1);
}
