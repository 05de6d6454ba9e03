/*
 * Saves the channel's parameters and play state into a flat State, checks a State for consistency,
 * restores from it, and copies the stored sample blocks in and out. Restore runs IsPlayable and
 * secures capacity before it overwrites any saved field. It resets what belongs only to an ongoing
 * take and leaves the fades as those of a stopped take; SettleRestored sets the fade length and
 * presence separately. StoredSamples sizes the sample payload as recorded material plus the
 * written fade margin. CopyStoredSamples and WriteStoredSamples move that range block by block
 * through ForStoredRange.
 */
#include "engine/LoopChannel.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace sovel
{

namespace
{
// Longest stored recording: the same bound a take's capacity keeps.
constexpr std::int64_t kMaxStored = INT_MAX - 2 * kBlockSamples;
// A play head or phase offset further out than this is not one the engine produces.
constexpr double kMaxPosition = double(INT_MAX);
// Upper bound for a restored sample rate; IsPlayable takes 1 as the lower bound.
constexpr double kMaxSampleRate = 1.0e7;

// Non-finite values fail first, so NaN and infinities are rejected whatever the bounds.
bool Within(double value, double lo, double hi) noexcept
{
    return std::isfinite(value) && value >= lo && value <= hi;
}

// Saved booleans are stored as 0 or 1, and any other integer marks the state as invalid.
bool IsFlag(std::int32_t value) noexcept
{
    return value == 0 || value == 1;
}

// Accepts each value from kDirectionForward to kDirectionPingPong inclusive.
bool IsDirection(std::int32_t value) noexcept
{
    return value >= kDirectionForward && value <= kDirectionPingPong;
}
} // namespace

// Copies plain values only. The sample blocks, read caches, input filters and recording progress
// are not part of State, and reverse and pingPong are stored as 0 or 1.
LoopChannel::State LoopChannel::SavedState() const noexcept
{
    State s{};
    s.recorded = mRecorded;
    s.cycleLength = mCycleLength;
    s.startIndex = mStartIndex;
    s.endIndex = mEndIndex;
    s.windowStart = mWindowStart;
    s.windowEnd = mWindowEnd;
    s.origin = mOrigin;
    s.multiplyCount = mMultiplyCount;
    s.cycleCounter = mCycleCounter;
    s.totalLength = mTotalLength;
    s.defaultPhase = mDefaultPhase;
    s.phase = mPhase;
    s.trackPhase = mTrackPhase;
    s.effectivePhase = mEffectivePhase;
    s.phaseOffset = mPhaseOffset;
    s.defaultLevel = mDefaultLevel;
    s.level = mLevel;
    s.trackLevel = mTrackLevel;
    s.effectiveLevel = mEffectiveLevel;
    s.panGain = mPanGain;
    s.defaultFeedback = mDefaultFeedback;
    s.feedback = mFeedback;
    s.trackFeedback = mTrackFeedback;
    s.effectiveFeedback = mEffectiveFeedback;
    s.decay = mDecay;
    s.recordAttenuation = mRecordAttenuation;
    s.gain = mGain;
    s.defaultBlend = mDefaultBlend;
    s.blend = mBlend;
    s.trackBlend = mTrackBlend;
    s.effectiveBlend = mEffectiveBlend;
    s.defaultDirection = mDefaultDirection;
    s.direction = mDirection;
    s.reverse = mReverse ? 1 : 0;
    s.pingPong = mPingPong ? 1 : 0;
    s.defaultRate = mDefaultRate;
    s.rate = mRate;
    s.trackRate = mTrackRate;
    s.effectiveRate = mEffectiveRate;
    s.playPosition = mPlayPosition;
    s.displayPosition = mDisplayPosition;
    s.sampleRate = mSampleRate;
    // Of the fades, only the margin is kept; Restore sets the rest as for a stopped take.
    s.marginLength = mFades.marginLength;
    s.marginWritten = mFades.marginWritten;
    s.marginRate = mFades.marginRate;
    return s;
}

int LoopChannel::StoredSamples(const State& s) noexcept
{
    // The sum is done in 64 bits so extreme indices cannot overflow. With startIndex 0, endIndex
    // 99 and 20 margin samples written, 120 samples are stored.
    const std::int64_t material = std::int64_t(s.endIndex) - s.startIndex + 1;
    if (s.cycleLength <= 0 || material <= 0)
        return 0;
    const std::int64_t stored = material + (s.marginWritten > 0 ? s.marginWritten : 0);
    // A total above kMaxStored counts as nothing stored, as does a state with no cycle.
    return stored <= kMaxStored ? int(stored) : 0;
}

int LoopChannel::StoredSamples() const noexcept
{
    // Sizes the live channel by the same rule as a saved State.
    return StoredSamples(SavedState());
}

bool LoopChannel::IsPlayable(const State& s) noexcept
{
    const std::int64_t stored = std::int64_t(s.endIndex) - s.startIndex + 1;
    // The window bounds must lie within the first cycle, 0..cycleLength - 1, or be 0 when there is
    // no cycle.
    const std::int32_t lastInWindow = s.cycleLength > 0 ? s.cycleLength - 1 : 0;
    // Rules for indices and counts: stored material needs a cycle, and the cycle counter stays
    // below multiplyCount. totalLength must fit in multiplyCount cycles, with the product taken in
    // 64 bits. The written margin must stay within the margin length and exist only with material,
    // and material plus the full margin must fit in kMaxStored.
    const bool addressing =
        s.recorded >= 0 && s.cycleLength >= 0 && s.startIndex >= 0 && stored >= 0 &&
        stored <= kMaxStored && (stored == 0 || s.cycleLength > 0) && s.windowStart >= 0 &&
        s.windowStart <= s.windowEnd && s.windowEnd <= lastInWindow && s.origin >= 0 &&
        s.origin <= s.cycleLength && s.multiplyCount >= 1 && s.multiplyCount <= kMaxMultiply &&
        s.cycleCounter >= 0 && s.cycleCounter < s.multiplyCount && s.totalLength >= 0 &&
        s.totalLength <= std::int64_t(s.multiplyCount) * s.cycleLength && s.marginLength >= 0 &&
        s.marginWritten >= 0 && s.marginWritten <= s.marginLength &&
        stored + s.marginLength <= kMaxStored && (stored > 0 || s.marginWritten == 0);
    // Phases are fractions in 0..1; the offset only needs to be a finite position within
    // kMaxPosition.
    const bool phases = Within(s.defaultPhase, 0.0, 1.0) && Within(s.phase, 0.0, 1.0) &&
                        Within(s.trackPhase, 0.0, 1.0) && Within(s.effectivePhase, 0.0, 1.0) &&
                        Within(s.phaseOffset, -kMaxPosition, kMaxPosition);
    // Effective level and feedback may reach kMaxFactor squared, and the other levels and
    // feedbacks kMaxFactor; pan, record attenuation and blends stay in 0..1.
    const bool gains = Within(s.defaultLevel, 0.0, kMaxFactor) &&
                       Within(s.level, 0.0, kMaxFactor) && Within(s.trackLevel, 0.0, kMaxFactor) &&
                       Within(s.effectiveLevel, 0.0, kMaxFactor * kMaxFactor) &&
                       Within(s.panGain, 0.0, 1.0) && Within(s.defaultFeedback, 0.0, kMaxFactor) &&
                       Within(s.feedback, 0.0, kMaxFactor) &&
                       Within(s.trackFeedback, 0.0, kMaxFactor) &&
                       Within(s.effectiveFeedback, 0.0, kMaxFactor * kMaxFactor) &&
                       Within(s.decay, 0.0, kMaxFactor) && Within(s.recordAttenuation, 0.0, 1.0) &&
                       Within(s.gain, 0.0, kMaxGain) && Within(s.defaultBlend, 0.0, 1.0) &&
                       Within(s.blend, 0.0, 1.0) && Within(s.trackBlend, 0.0, 1.0) &&
                       Within(s.effectiveBlend, 0.0, 1.0);
    // Every rate, including the margin's, must lie in kMinRate..kMaxRate.
    const bool motion =
        IsDirection(s.defaultDirection) && IsDirection(s.direction) && IsFlag(s.reverse) &&
        IsFlag(s.pingPong) && Within(s.defaultRate, kMinRate, kMaxRate) &&
        Within(s.rate, kMinRate, kMaxRate) && Within(s.trackRate, kMinRate, kMaxRate) &&
        Within(s.effectiveRate, kMinRate, kMaxRate) &&
        Within(s.playPosition, -kMaxPosition, kMaxPosition) &&
        Within(s.displayPosition, -kMaxPosition, kMaxPosition) &&
        Within(s.sampleRate, 1.0, kMaxSampleRate) && Within(s.marginRate, kMinRate, kMaxRate);
    return addressing && phases && gains && motion;
}

bool LoopChannel::Restore(const State& s) noexcept
{
    // A rejected state leaves the channel's saved fields untouched.
    if (!IsPlayable(s))
        return false;
    const int stored = StoredSamples(s);
    // Asks for at least one sample of capacity even for an empty take. If capacity still falls
    // short of stored, the state is refused before any field changes.
    EnsureCapacity(stored > 0 ? stored : 1);
    if (mCapacity < stored)
        return false;
    mRecorded = s.recorded;
    mCycleLength = s.cycleLength;
    mStartIndex = s.startIndex;
    mEndIndex = s.endIndex;
    mWindowStart = s.windowStart;
    mWindowEnd = s.windowEnd;
    // Recording progress is not in State, so the write counter, record start offset and length
    // limit start again from 0.
    mWriteCounter = 0;
    mRecordStartOffset = 0;
    mLengthLimit = 0;
    mOrigin = s.origin;
    mMultiplyCount = s.multiplyCount;
    mCycleCounter = s.cycleCounter;
    mTotalLength = s.totalLength;
    mDefaultPhase = s.defaultPhase;
    mPhase = s.phase;
    mTrackPhase = s.trackPhase;
    mEffectivePhase = s.effectivePhase;
    mPhaseOffset = s.phaseOffset;
    mDefaultLevel = s.defaultLevel;
    mLevel = s.level;
    mTrackLevel = s.trackLevel;
    mEffectiveLevel = s.effectiveLevel;
    mPanGain = s.panGain;
    mDefaultFeedback = s.defaultFeedback;
    mFeedback = s.feedback;
    mTrackFeedback = s.trackFeedback;
    mEffectiveFeedback = s.effectiveFeedback;
    mDecay = s.decay;
    mRecordAttenuation = s.recordAttenuation;
    mGain = s.gain;
    mDefaultBlend = s.defaultBlend;
    mBlend = s.blend;
    mTrackBlend = s.trackBlend;
    mEffectiveBlend = s.effectiveBlend;
    mDefaultDirection = s.defaultDirection;
    mDirection = s.direction;
    mReverse = s.reverse != 0;
    mPingPong = s.pingPong != 0;
    mDefaultRate = s.defaultRate;
    mRate = s.rate;
    mTrackRate = s.trackRate;
    mEffectiveRate = s.effectiveRate;
    mPlayPosition = s.playPosition;
    mDisplayPosition = s.displayPosition;
    mSampleRate = s.sampleRate;
    // Restored as a stopped take whose margin is complete: what was written is all it gets.
    mFades.marginLength = s.marginLength;
    mFades.marginWritten = s.marginWritten;
    mFades.marginRate = s.marginRate;
    mFades.marginAfterStop = 0;
    mFades.stopRampLength = mFades.stopRampDone = 0;
    mFades.cursorWrapped = false;
    mFades.stopped = true;
    mFades.ghostLeft = 0;
    // The input carry and read caches refer to the previous take and start index, so both are
    // reset; the input filters are refreshed after mSampleRate is set.
    ResetInputCarry();
    InvalidateReadCaches();
    UpdateInputFilters();
    return true;
}

// Sets the fade length and jumps presence straight to its target, with a zero step so no ramp
// plays. The target is 1 only if the channel is switched on and not muted; mFades.muted keeps its
// current value.
void LoopChannel::SettleRestored(int fadeSamples, bool switchedOn) noexcept
{
    SetFadeLength(fadeSamples);
    mFades.switchedOn = switchedOn;
    mFades.presence.target = mFades.presence.value = switchedOn && !mFades.muted ? 1.0 : 0.0;
    mFades.presence.step = 0.0;
}

namespace
{
// Runs f(block, offset, done, n) over the stored samples first..first + count - 1, one block
// piece at a time; returns how many it covered.
template <typename F>
int ForStoredRange(int stored, int blockCount, int first, int count, F&& f) noexcept
{
    // Rejects a start outside the stored samples and clips count to what is left. It stops early
    // at blockCount, so the return can be less than count.
    if (first < 0 || count <= 0 || first >= stored)
        return 0;
    if (count > stored - first)
        count = stored - first;
    int done = 0;
    while (done < count)
    {
        const int k = first + done;
        const int blockNumber = k >> kBlockShift;
        if (blockNumber >= blockCount)
            break;
        const int offset = k & kBlockMask;
        // Each piece runs to the end of the current block or of the range: with B-sample blocks, a
        // range starting at offset B - 3 first covers 3 samples, then whole blocks.
        const int n = kBlockSamples - offset < count - done ? kBlockSamples - offset : count - done;
        f(blockNumber, offset, done, n);
        done += n;
    }
    return done;
}
} // namespace

int LoopChannel::CopyStoredSamples(int first, int count, double* out) const noexcept
{
    // Returns how many samples went to out, or 0 for a null buffer; out must have room for count
    // samples.
    if (!out)
        return 0;
    return ForStoredRange(StoredSamples(), mBlockCount, first, count,
                          [this, out](int block, int offset, int done, int n) {
                              std::memcpy(out + done, BlockAt(block)->samples + offset,
                                          sizeof(double) * unsigned(n));
                          });
}

int LoopChannel::WriteStoredSamples(int first, int count, const double* in) noexcept
{
    // Overwrites stored samples in place under the same range rules and returns how many were
    // written, or 0 for a null buffer.
    if (!in)
        return 0;
    return ForStoredRange(StoredSamples(), mBlockCount, first, count,
                          [this, in](int block, int offset, int done, int n) {
                              std::memcpy(BlockAt(block)->samples + offset, in + done,
                                          sizeof(double) * unsigned(n));
                          });
}

} // namespace sovel
