#pragma once

#include "engine/PlayState.h"
#include "engine/RecorderSettings.h"
#include "engine/ResizableBuffer.h"
#include "engine/StereoLoop.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sovel
{

class SampleBlockPool;

template <typename Layer> class IndexableList;

// A track: a stack of layers, oldest first, of which the first ActiveLayers() are audible and
// the rest are redo layers; a pending layer that the next or current take writes into (never
// in the stack while pending); the track's own parameters, pushed into every layer; two mix
// buffers and two level meters.
//
// The plug-in object drives it: the command handlers call the stack and parameter operations,
// the audio block calls Process and, through MIDI and the host transport, the stack operations.
// Everything runs under the plug-in lock. With a pool that has a MemoryReserve and buffers
// prepared for the block size, nothing here calls the allocator: new layers come from the
// reserve and gone ones go back to it. The pool must outlive the track: layers give their
// blocks back to it when they go.
//
// A take, as the plug-in object's StartRecording/StopRecording run it:
//   start:  track.StartTake(replace, settings)      (after setting its own recording flag)
//   blocks: pool.TopUpReserve(true); track.Process(in, out, n)
//   stop:   track.StopTake(settings.direction)
// Undo/UndoAll park a take (the plug-in object clears its recording flag first); Redo
// commits a parked take, or the running one while the track goes on recording.
template <> class IndexableList<StereoLoop>
{
  public:
    // How the layers play against their recorded directions; the numbers are the choices of
    // the track's direction parameter.
    enum class DirectionMode : int
    {
        kAsRecorded = 0,
        kFlipped = 1, // forward and reverse swapped, ping-pong kept
        kAllPingPong = 2,
    };
    static constexpr double kMeterTimeMs = 300.0;

    IndexableList();
    IndexableList(const IndexableList&) = delete;
    IndexableList& operator=(const IndexableList&) = delete;
    virtual ~IndexableList();

    // Most layers (active and redo) a track holds: the room is reserved up front, so that a
    // commit on the audio thread never grows the index. A take committed beyond it stays
    // pending.
    static constexpr int kMaxLayers = 4096;

    // --- stack ---
    void SetPool(SampleBlockPool* pool) noexcept { mPool = pool; }
    // A layer set up from the track's current values (from the pool's reserve when it has
    // one); null if memory ran out.
    LayerPtr MakeLayer() noexcept;
    // Sizes the mix and recorder buffers for blocks of up to `frames` (not on the audio
    // thread); Process grows them itself only for a longer block.
    void PrepareBlockSize(int frames);
    void BeginRecording() noexcept;
    void FinishRecording() noexcept;
    void CommitRecording() noexcept;
    void FindLongestLayer() noexcept;
    void MultiplyLayer(int layer) noexcept;
    void DivideLayer(int layer) noexcept;
    void UndoLayer() noexcept;
    void RedoLayer() noexcept;
    void UndoAllLayers() noexcept;
    void RedoAllLayers() noexcept;
    void RewindLayers() noexcept;
    // Every active layer's head jumps by `samples` of playing time (LoopChannel::JumpAhead).
    void JumpAhead(std::int64_t samples) noexcept;
    void ResetTrack() noexcept;
    void ClearTrack() noexcept;
    void SetSampleRate(double sampleRate) noexcept;

    // --- saved stacks ---
    // A stack of layers apart from any track: what state loading builds off the audio thread.
    struct Stack
    {
        // Oldest first. Built off the audio thread with no pool (the layers allocate for
        // themselves and are deleted directly); it becomes the track's list, so it needs the
        // track's room first (ReserveRoom).
        std::vector<LayerPtr> layers;
        int activeLayers = 0;
        LayerPtr pending; // a parked take, or an empty layer
        // The longest active layer as the track last found it (a rate change does not look
        // again); a negative length lets SwapStack find it.
        int longestLength = -1;
        int longestIndex = 0;
        // Room for kMaxLayers layers, so that takes committed after the swap stay within it;
        // false when memory ran out.
        bool ReserveRoom() noexcept;
    };
    // Puts the stack in place of the track's own (which ends up in `stack`) in O(layers): no
    // allocation, no block is freed. The incoming layers join the track's pool and its block
    // count; the outgoing ones leave both, so that whoever destroys `stack` frees them
    // directly, off the audio thread and without the plug-in lock. A stack without the room
    // of ReserveRoom is left alone. Stops a running take without committing it. The pending
    // layer gets the track's values as MakeLayer gives them unless it holds a parked take.
    void SwapStack(Stack& stack) noexcept;
    // Counts the changes that destroy layers, move them in the stack or clear the pending
    // layer's samples; a reader that copies a stack in steps starts again when it changed.
    std::uint64_t StackEdits() const noexcept { return mStackEdits; }

    // --- takes ---
    // Starts (or re-arms) a take into the pending layer: clears a parked take and drops the
    // redo layers when the track was not recording, applies the settings, and for "Match
    // Track" or a replace on a track with layers, aligns the take with the longest layer.
    void StartTake(bool replace, const RecorderSettings& settings) noexcept;
    // Fixes the pending layer's direction and, if the track was recording, commits the take
    // as the newest active layer. A take that stored nothing is discarded, not committed.
    void StopTake(int recordDirection) noexcept;
    // The record-length setting changed: applies it to the pending layer at once.
    // `playTrackLongest` is the longest length of the track being edited.
    void ApplyRecordLength(RecordLength mode, int playTrackLongest) noexcept;

    // --- track parameters (real values; each is pushed into every layer) ---
    void SetRate(double rate) noexcept;
    void SetRateFactor(double factor) noexcept;         // the global rate factor
    void SetDirectionMode(DirectionMode mode) noexcept; // other numbers are ignored
    void SetLevel(double level) noexcept;
    void SetMute(bool mute) noexcept;
    // Solo on this track; the plug-in object then sets SetSoloedOut on every other track
    // (true when any track is soloed).
    void SetSolo(bool solo) noexcept;
    void SetSoloedOut(bool soloedOut) noexcept;
    void SetPan(double pan) noexcept;
    void SetFeedback(double feedback) noexcept;
    void SetFeedbackFactor(double factor) noexcept; // the global feedback factor
    void SetBlend(double blend) noexcept;
    void SetBlendFactor(double factor) noexcept; // the global blend factor
    void SetPhase(double phase) noexcept;
    void SetOutputBus(int bus) noexcept;
    // Playing or stopped; a track does not pause.
    void SetPlayState(sovel::PlayState state) noexcept;

    // --- fades ---
    // Fade length of seams, punches and switches in milliseconds; 0 = off, where every layer
    // renders exactly as it would without fades.
    void SetFadeTime(double milliseconds) noexcept;
    int FadeSamples() const noexcept { return mFadeSamples; }

    // --- audio (audio thread) ---
    // Renders the active layers and, while recording, the take into the track mix, adds the
    // mix to out0/out1 and updates the meters. Does nothing unless the track plays. The
    // inputs are read only while recording; null pointers are skipped.
    void Process(const double* in0, const double* in1, double* out0, double* out1, int n) noexcept;

    // --- read-outs ---
    int LayerCount() const noexcept { return int(mLayers.size()); }
    int ActiveLayers() const noexcept { return mActiveLayers; }
    StereoLoop* Layer(int index) noexcept;
    const StereoLoop* Layer(int index) const noexcept;
    StereoLoop* PendingLayer() noexcept { return mPending.get(); }
    const StereoLoop* PendingLayer() const noexcept { return mPending.get(); }
    bool IsRecording() const noexcept { return mRecording; }
    int LongestLength() const noexcept { return mLongestLength; }
    int LongestIndex() const noexcept { return mLongestIndex; }
    sovel::PlayState PlayState() const noexcept { return mPlayState; }
    int OutputBus() const noexcept { return mOutputBus; }
    bool Solo() const noexcept { return mSolo; }
    bool SoloedOut() const noexcept { return mSoloedOut; }
    bool Mute() const noexcept { return mMute; }
    double SampleRate() const noexcept { return mSampleRate; }
    double LeftMeter() const noexcept { return mLeftMeter; }
    double RightMeter() const noexcept { return mRightMeter; }
    double MeterCoefficient() const noexcept { return mMeterCoefficient; }
    double EffectiveRate() const noexcept { return mRate.effective; }
    double EffectiveLevel() const noexcept { return mLevel.effective; }
    double EffectivePan() const noexcept { return mPan.effective; }
    double EffectiveFeedback() const noexcept { return mFeedback.effective; }
    double EffectiveBlend() const noexcept { return mBlend.effective; }
    double EffectivePhase() const noexcept { return mPhase.effective; }

  private:
    // A track parameter: its default, its own value, the global factor, and their product.
    struct TrackValue
    {
        double defaultValue;
        double value;
        double factor;
        double effective;
        bool Set(double v, double lo, double hi) noexcept;
        bool SetFactor(double f, double lo, double hi) noexcept;
    };

    // Calls f on both channels of every layer of the stack (not the pending layer).
    template <typename F> void ForEachLayer(F&& f)
    {
        for (auto& layer : mLayers)
            layer->ForBoth(f);
    }
    void PushRate() noexcept;
    void PushLevel() noexcept;
    void PushPan() noexcept;
    void PushFeedback() noexcept;
    void PushBlend() noexcept;
    void PushPhase() noexcept;
    void PushDirections() noexcept;
    void DropRedoLayers() noexcept;
    // The level the layers get: 0 while the track is muted or soloed out.
    double AudibleLevel() const noexcept;
    void PushFade() noexcept;
    // Ramps the layers that a change of the active count from `before` switched on or off.
    void SwitchLayers(int before) noexcept;
    // Before rendering: stopped takes still taking their margin get this block's input.
    void RecordMargins(const double* in0, const double* in1, int n) noexcept;
    // Switched-off layers still fading out.
    void RenderFadingLayers(double* left, double* right, int n) noexcept;
    // After Panic: the mix ramps from its last value to silence instead of stepping.
    void AddRelease(double* left, double* right, int n) noexcept;
    // The track's current values into a new layer's channels (MakeLayer's set-up).
    void PrepareLayer(StereoLoop& layer) noexcept;
    static void MixIntoOutput(const double* mix, double* out, double& meter, double coefficient,
                              int n) noexcept;

    std::vector<LayerPtr> mLayers; // the layer list and its index in one
    int mActiveLayers = 0;
    LayerPtr mPending;
    bool mRecording = false;
    int mLongestLength = 0;
    int mLongestIndex = 0;
    std::uint64_t mStackEdits = 0;

    TrackValue mRate{1.0, 1.0, 1.0, 1.0};
    DirectionMode mDirectionMode = DirectionMode::kAsRecorded;
    TrackValue mLevel{1.0, 1.0, 1.0, 1.0};
    TrackValue mPan{0.5, 0.5, 1.0, 0.5};
    TrackValue mFeedback{1.0, 1.0, 1.0, 1.0};
    TrackValue mBlend{1.0, 1.0, 1.0, 1.0};
    TrackValue mPhase{0.0, 0.0, 1.0, 0.0};
    sovel::PlayState mPlayState = sovel::PlayState::kStopped;
    SampleBlockPool* mPool = nullptr;
    int mOutputBus = 0;
    bool mSolo = false;
    bool mSoloedOut = false;
    bool mMute = false;
    double mSampleRate = 44100.0;
    double mMeterCoefficient = 0.0;
    double mLeftMeter = 0.0;
    double mRightMeter = 0.0;
    double mFadeMs = 0.0;
    int mFadeSamples = 0;
    double mLastLeft = 0.0; // last mixed sample, where a release starts
    double mLastRight = 0.0;
    double mReleaseLeft = 0.0;
    double mReleaseRight = 0.0;
    int mReleaseRemaining = 0;
    int mReleaseLength = 0;
    ResizableBuffer<double> mLeftMix;
    ResizableBuffer<double> mRightMix;
    // The take's filtered input of one block, shared by its two channels.
    ResizableBuffer<double> mInputScratch;
};

using Track = IndexableList<StereoLoop>;

} // namespace sovel
