#pragma once

#include "engine/ChannelFades.h"
#include "engine/InputFilter.h"
#include "engine/SampleBlock.h"

#include <cstdint>

namespace sovel
{

class SampleBlockPool;

// Layer direction as the parameters code it.
enum LoopDirection : int
{
    kDirectionForward = 0,
    kDirectionReverse = 1,
    kDirectionPingPong = 2,
};

// One channel of one layer: its sample blocks, the addressing of its recording, its play
// head, its parameter values and their effective products, and its recording front end.
//
// Positions: a recording occupies positions start index..end index, stored from offset 0 of
// block 0 on. Reads outside that range give silence and never touch memory. The play head
// moves inside window start..window end (the cycle), and origin is where a cycle begins.
//
// Every setter ignores non-finite values and clamps to the documented ranges, so nothing a
// caller passes can put a NaN, an infinity or a runaway rate into the audio path.
//
// Threading: all of it runs under the plug-in lock; the noexcept members are the ones the
// audio block calls. With a pool that has a MemoryReserve none of them calls the allocator.
class LoopChannel
{
  public:
    static constexpr int kMaxMultiply = 32767;
    // Bounds of any effective rate (the layer, track and global rate factors multiplied).
    static constexpr double kMinRate = 1.0 / 16.0;
    static constexpr double kMaxRate = 16.0;
    static constexpr double kMaxGain = 2.0;
    // Upper bound of a level or feedback factor accepted by a setter.
    static constexpr double kMaxFactor = 1.0e6;

    LoopChannel() noexcept;
    LoopChannel(const LoopChannel&) = delete;
    LoopChannel& operator=(const LoopChannel&) = delete;
    // Gives the blocks to the pool (or frees them when there is none).
    ~LoopChannel();

    // --- storage ---
    void SetPool(SampleBlockPool* pool) noexcept { mPool = pool; }
    SampleBlockPool* Pool() const noexcept { return mPool; }
    // Takes zeroed blocks until `samples` fit; stops early when no block can be had, so
    // callers compare Capacity() with what they asked for.
    void EnsureCapacity(std::int64_t samples) noexcept;
    void ReleaseBlocks() noexcept;
    // Empties the channel to one zeroed block and no recording; parameter values stay.
    void ClearChannel() noexcept;
    // The sample at a position by the addressing rule; `readable` tells whether it exists.
    double SampleAt(int position, bool& readable) const noexcept;
    // `count` samples spread evenly over one cycle (0 where nothing is recorded); nothing is
    // written when the channel holds no cycle.
    void SampleForDisplay(double* out, int count) const noexcept;

    // --- parameters ---
    void SetLevel(double level) noexcept;
    void SetTrackLevel(double trackLevel) noexcept;
    void SetFeedback(double feedback) noexcept;
    void SetTrackFeedback(double trackFeedback) noexcept;
    void SetBlend(double blend) noexcept;
    void SetTrackBlend(double trackBlend) noexcept;
    // The blend a recording starts with; restored by RestoreDefaults.
    void SetDefaultBlend(double blend) noexcept;
    void SetRate(double rate) noexcept;
    void SetTrackRate(double trackRate) noexcept;
    void SetPhase(double phase) noexcept;
    void SetTrackPhase(double trackPhase) noexcept;
    void SetPanGain(double panGain) noexcept;
    void SetRecordAttenuation(double attenuation) noexcept;
    void SetSampleRate(double sampleRate) noexcept;
    // Live direction only (0 Fwd, 1 Rev, 2 Fwd <> Rev); out-of-range values are ignored.
    void SetDirection(int direction) noexcept;
    // Default and live direction, as a committed recording fixes them.
    void SetRecordDirection(int direction) noexcept;
    void RestoreDefaults() noexcept;
    // Play head back to the cycle start at the current phase; cycle count restarts.
    void Rewind() noexcept;
    // Moves the head so that the audible position survives a phase change.
    void PlacePlayhead() noexcept;
    void UpdateGain() noexcept;
    // Layer multiplication: 1..kMaxMultiply cycles make up one pass.
    void SetMultiplyCount(int count) noexcept;
    void UpdateTotalLength() noexcept;

    // --- playback (audio thread) ---
    // Adds this channel's contribution to mix[0..n) and advances the play head.
    void RenderAdd(double* mix, int n) noexcept;
    // The same result computed the plain way, one addressed read per tap; kept as the
    // reference that RenderAdd is checked against bit for bit.
    void RenderAddReference(double* mix, int n) noexcept;
    void ApplyCycleFeedback() noexcept;
    // Moves the head to where `samples` more output samples of playing would leave it
    // (negative: where it was that long ago), wrapping and reflecting as playing does, without
    // rendering or applying feedback. The one place a layer's position jumps in time.
    void JumpAhead(double samples) noexcept;

    // --- recording ---
    // Takes one block of input: filters it into `filtered` (room for n values, the caller's
    // scratch), appends it resampled, then renders the channel.
    void RecordInput(const double* input, double* filtered, double* mix, int n) noexcept;
    // Grows the recording by the samples this block stores; returns how many to write.
    int ExtendRecording(int n) noexcept;
    // Writes `count` resampled values made from x[0..inputCount) and the carried sample.
    void WriteResampled(const double* x, int inputCount, int count) noexcept;
    void UpdateInputFilters() noexcept;
    // Aligns a take with a loop of `cycleLength` output samples played through `fraction`.
    void StartSynchronised(int cycleLength, double fraction) noexcept;
    void SetLengthLimit(int limit) noexcept;
    void SetCycleLength(int length) noexcept;
    void ResetInputCarry() noexcept
    {
        mInputCarry = 0.0;
        mResamplePos = -1.0;
    }

    // --- fades (ChannelFades keeps their state) ---
    // Fade length in output samples for seams, punches and switches; 0 renders and records
    // exactly as without fades.
    void SetFadeLength(int samples) noexcept;
    // A layer switched on or off by undo/redo; ramps over the fade length.
    void SetSwitchedOn(bool on) noexcept;
    void SetMuted(bool muted) noexcept;
    bool Muted() const noexcept { return mFades.muted; }
    // Still audible, or fading out after being switched off.
    bool Sounding() const noexcept { return mFades.presence.value > 0.0; }
    // The take stopped: input goes on into its margin for one fade length.
    void BeginMarginAfterStop() noexcept;
    bool MarginPending() const noexcept { return mFades.MarginPending(); }
    // Writes this block's input into the margin of a stopped take (audio thread).
    void RecordMargin(const double* input, int n) noexcept;

    // --- read-outs ---
    int Capacity() const noexcept { return mCapacity; }
    int BlockCount() const noexcept { return mBlockCount; }
    const SampleBlock* Block(int i) const noexcept;
    int LengthLimit() const noexcept { return mLengthLimit; }
    int Recorded() const noexcept { return mRecorded; }
    int CycleLength() const noexcept { return mCycleLength; }
    int StartIndex() const noexcept { return mStartIndex; }
    int EndIndex() const noexcept { return mEndIndex; }
    int WindowStart() const noexcept { return mWindowStart; }
    int WindowEnd() const noexcept { return mWindowEnd; }
    int RecordStartOffset() const noexcept { return mRecordStartOffset; }
    int Origin() const noexcept { return mOrigin; }
    int MultiplyCount() const noexcept { return mMultiplyCount; }
    int CycleCounter() const noexcept { return mCycleCounter; }
    std::int64_t TotalLength() const noexcept { return mTotalLength; }
    double Phase() const noexcept { return mPhase; }
    double EffectivePhase() const noexcept { return mEffectivePhase; }
    double PhaseOffset() const noexcept { return mPhaseOffset; }
    double Level() const noexcept { return mLevel; }
    double EffectiveLevel() const noexcept { return mEffectiveLevel; }
    double PanGain() const noexcept { return mPanGain; }
    double Feedback() const noexcept { return mFeedback; }
    double EffectiveFeedback() const noexcept { return mEffectiveFeedback; }
    double Decay() const noexcept { return mDecay; }
    double Gain() const noexcept { return mGain; }
    double Blend() const noexcept { return mBlend; }
    double DefaultBlend() const noexcept { return mDefaultBlend; }
    double EffectiveBlend() const noexcept { return mEffectiveBlend; }
    double Rate() const noexcept { return mRate; }
    double EffectiveRate() const noexcept { return mEffectiveRate; }
    int Direction() const noexcept { return mDirection; }
    int DefaultDirection() const noexcept { return mDefaultDirection; }
    bool Reverse() const noexcept { return mReverse; }
    bool PingPong() const noexcept { return mPingPong; }
    double PlayPosition() const noexcept { return mPlayPosition; }
    double DisplayPosition() const noexcept { return mDisplayPosition; }
    double SampleRate() const noexcept { return mSampleRate; }

    // Test and tooling hook: places the head directly (non-finite values are ignored).
    void SetPlayPosition(double position) noexcept;

    // --- saved state ---
    // What a saved layer channel needs besides its samples to sound and behave the same: the
    // addressing of its recording, the play head and every parameter value with its effective
    // product. The recording front end (filters, write cursor) is not part of it: a restored
    // layer is never recording.
    struct State
    {
        std::int32_t recorded, cycleLength, startIndex, endIndex, windowStart, windowEnd;
        std::int32_t origin, multiplyCount, cycleCounter;
        std::int64_t totalLength;
        double defaultPhase, phase, trackPhase, effectivePhase, phaseOffset;
        double defaultLevel, level, trackLevel, effectiveLevel, panGain;
        double defaultFeedback, feedback, trackFeedback, effectiveFeedback, decay;
        double recordAttenuation, gain;
        double defaultBlend, blend, trackBlend, effectiveBlend;
        std::int32_t defaultDirection, direction, reverse, pingPong;
        double defaultRate, rate, trackRate, effectiveRate;
        double playPosition, displayPosition, sampleRate;
        // The margin kept past the take's end for its seam fade: its planned length and what
        // of it is stored (after the take's material), at the rate it was recorded at.
        std::int32_t marginLength, marginWritten;
        double marginRate;
    };
    State SavedState() const noexcept;
    // Samples a saved channel stores: its readable positions start index..end index, then
    // the margin written past them.
    static int StoredSamples(const State& state) noexcept;
    int StoredSamples() const noexcept;
    // True when the state is one the audio path can run from: lengths, indexes and the play
    // head agree, counts and directions are in range and every value is finite and bounded.
    static bool IsPlayable(const State& state) noexcept;
    // Puts a saved layer channel back: takes zeroed blocks for the state's stored samples and
    // applies the state; WriteStoredSamples then fills them. False (nothing applied) when the
    // state is not playable or memory ran out. Meant for a layer no audio thread sees yet.
    bool Restore(const State& state) noexcept;
    // A restored layer's fades: the track's fade length, and switched on or off at once (no
    // ramp: nothing of the layer has been heard yet).
    void SettleRestored(int fadeSamples, bool switchedOn) noexcept;
    // Copies up to `count` stored samples from stored sample `first` on, out of or into the
    // channel; returns how many.
    int CopyStoredSamples(int first, int count, double* out) const noexcept;
    int WriteStoredSamples(int first, int count, const double* in) noexcept;

  private:
    // Where the head is, so that a jump of position, direction or rate can crossfade from it.
    struct HeadState
    {
        double position;
        bool reverse;
        double rate;
    };
    HeadState Head() const noexcept { return {mPlayPosition, mReverse, mEffectiveRate}; }
    void CrossfadeFrom(const HeadState& old) noexcept;
    void UpdatePresence() noexcept;
    // RenderAdd with seam crossfades, punch fades, ramps and jump crossfades.
    void RenderAddFaded(double* mix, int n) noexcept;
    // Value and audible weight of the faded material at fractional position `position`.
    void ReadFaded(double position, bool backwards, double rate, double& value,
                   double& weight) const noexcept;
    void FadedPoint(int position, double& value, double& weight) const noexcept;
    double StoredSample(int offset) const noexcept;
    // Positions the seam crossfade and the punch fades span.
    int SeamLength() const noexcept;
    // Stored samples the margin can hold past the material, taking blocks as needed.
    void ReserveMargin() noexcept;
    void StoreMarginSample(double value) noexcept;
    void StartMargin() noexcept;
    double ResampledValue(const double* x, int inputCount, double position) const noexcept;

    // One interpolation tap's view of the block it read last: positions lo..hi are readable
    // and sit at base[position].
    struct ReadCache
    {
        const double* samples = nullptr;
        int first = 0;          // position held at samples[0]
        std::uint32_t span = 0; // readable positions first..first + span - 1
    };

    template <bool kReference>
    void RenderSample(double& out, bool backwards, double rate, double gain, double blend) noexcept;
    // Samples from the current position that need no wrap check and whose two taps stay in
    // their cached blocks; 0 when the next sample must take the general path.
    int RunLength(bool backwards, double rate, int maxRun) noexcept;
    void RenderRun(double* mix, int run, bool backwards, double rate, double gain,
                   double blend) noexcept;
    // Asks the cache for the samples the next n output samples will most likely read. A layer
    // is one long stream per channel; with dozens of layers the hardware prefetcher loses track
    // of them at every page, and a block would otherwise wait on memory at each one.
    void PrefetchAhead(int n) const noexcept;
    // The wrap at the start of a sample; returns the (possibly changed) gain.
    double WrapIfPastEnd(bool backwards) noexcept;
    int CountResampled(int n) const noexcept;
    // Where the j-th value stored from this block is taken, in input samples.
    double ResamplePosition(int j) const noexcept;

    bool AppendBlock(SampleBlock* block) noexcept;
    SampleBlock* BlockAt(int i) const noexcept
    {
        return mLeaves[i >> kIndexLeafShift]->blocks[i & kIndexLeafMask];
    }
    double ReadTap(ReadCache& cache, int position, bool& readable) const noexcept;
    void InvalidateReadCaches() noexcept;
    void NormalisePhase() noexcept;
    void UpdateEffectiveRate() noexcept;
    void UpdateDisplayPosition() noexcept;
    void TurnIntoWholeCycle() noexcept;
    // Wraps and reflections at the window's ends; bounded for any position.
    void WrapForward() noexcept;
    void WrapBackward() noexcept;
    double WrappedIntoWindow(double position) const noexcept;

    int mCapacity = 0;
    SampleBlockPool* mPool = nullptr;
    // Block index: block i of the recording at entry i & kIndexLeafMask of leaf i >> shift.
    BlockIndexLeaf* mLeaves[kIndexMaxLeaves] = {};
    int mLeafCount = 0;
    int mBlockCount = 0;

    int mLengthLimit = 0;
    int mRecorded = 0;
    int mCycleLength = 0;
    int mStartIndex = 0;
    int mEndIndex = 0;
    int mWindowStart = 0;
    int mWindowEnd = 0;
    int mWriteCounter = 0;
    int mRecordStartOffset = 0;
    int mOrigin = 0;
    int mMultiplyCount = 1;
    int mCycleCounter = 0;
    std::int64_t mTotalLength = 0; // 64-bit: 32767 cycles of a long loop overflow 32 bits

    double mDefaultPhase = 0.0;
    double mPhase = 0.0;
    double mTrackPhase = 0.0;
    double mEffectivePhase = 0.0;
    double mPhaseOffset = 0.0;

    double mDefaultLevel = 1.0;
    double mLevel = 1.0;
    double mTrackLevel = 1.0;
    double mEffectiveLevel = 1.0;
    double mPanGain = 1.0;
    double mDefaultFeedback = 1.0;
    double mFeedback = 1.0;
    double mTrackFeedback = 1.0;
    double mEffectiveFeedback = 1.0;
    double mDecay = 1.0;
    double mRecordAttenuation = 1.0;
    double mGain = 1.0;
    double mDefaultBlend = 1.0;
    double mBlend = 1.0;
    double mTrackBlend = 1.0;
    double mEffectiveBlend = 1.0;

    int mDefaultDirection = kDirectionForward;
    int mDirection = kDirectionForward;
    bool mReverse = false;
    bool mPingPong = false;

    double mDefaultRate = 1.0;
    double mRate = 1.0;
    double mTrackRate = 1.0;
    double mEffectiveRate = 1.0;
    double mPlayPosition = 0.0;
    double mDisplayPosition = 0.0;

    ReadCache mCache0;
    ReadCache mCache1;

    double mInputCarry = 0.0;
    // Position of the next stored sample, in input samples counted from the carried one;
    // negative until a take's first block. Kept across blocks so that the stored length does
    // not depend on the host's block size.
    double mResamplePos = -1.0;
    InputFilter mFilter1;
    InputFilter mFilter2;
    double mSampleRate = 44100.0;
    ChannelFades mFades;
};

} // namespace sovel
