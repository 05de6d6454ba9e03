#include "engine/IndexableList.h"

#include "engine/MemoryReserve.h"
#include "engine/SampleBlockPool.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

namespace sovel
{

IndexableList<StereoLoop>::IndexableList()
{
    mLayers.reserve(kMaxLayers);
    SetSampleRate(mSampleRate);
    mPending = MakeLayer();
}

IndexableList<StereoLoop>::~IndexableList() = default;

StereoLoop* IndexableList<StereoLoop>::Layer(int index) noexcept
{
    return index >= 0 && index < LayerCount() ? mLayers[size_t(index)].get() : nullptr;
}

const StereoLoop* IndexableList<StereoLoop>::Layer(int index) const noexcept
{
    return index >= 0 && index < LayerCount() ? mLayers[size_t(index)].get() : nullptr;
}

LayerPtr IndexableList<StereoLoop>::MakeLayer() noexcept
{
    MemoryReserve* reserve = mPool ? mPool->Reserve() : nullptr;
    LayerPtr layer(reserve ? reserve->TakeLayer() : new (std::nothrow) StereoLoop);
    if (!layer)
        return layer;
    layer->ForBoth(
        [this](LoopChannel& c)
        {
            c.SetPool(mPool);
            c.EnsureCapacity(1);
        });
    PrepareLayer(*layer);
    return layer;
}

void IndexableList<StereoLoop>::PrepareLayer(StereoLoop& layer) noexcept
{
    layer.ForBoth(
        [this](LoopChannel& c)
        {
            c.SetTrackRate(mRate.effective);
            // The track's values go into the channel's track share, not into its own level
            // and feedback: a later push of the track values replaces them instead of
            // multiplying them in a second time. A take on a muted or soloed-out track is
            // silent like the rest of the track.
            c.SetTrackLevel(AudibleLevel());
            c.SetTrackFeedback(mFeedback.effective);
            if (mSampleRate > 100.0)
                c.SetSampleRate(mSampleRate);
            c.SetFadeLength(mFadeSamples);
        });
}

void IndexableList<StereoLoop>::DropRedoLayers() noexcept
{
    if (LayerCount() > mActiveLayers)
        ++mStackEdits;
    while (LayerCount() > mActiveLayers)
        mLayers.pop_back(); // the layer's channels return their blocks to the pool
}

void IndexableList<StereoLoop>::BeginRecording() noexcept
{
    if (mPending && mPending->Left().TotalLength() > 0)
    {
        // A parked take is discarded. Its length limit goes too, so that a "Free Length" take
        // that follows is not cut to the parked take's loop length.
        ++mStackEdits;
        mPending->ForBoth(
            [](LoopChannel& c)
            {
                c.ClearChannel();
                c.SetLengthLimit(0);
            });
    }
    DropRedoLayers();
}

void IndexableList<StereoLoop>::FinishRecording() noexcept
{
    mRecording = false;
    if (mPending)
        mPending->ForBoth(
            [](LoopChannel& c)
            {
                c.UpdateTotalLength();
                c.BeginMarginAfterStop();
            });
}

void IndexableList<StereoLoop>::CommitRecording() noexcept
{
    // A full index keeps the take pending: growing it here could mean the allocator on the
    // audio thread.
    if (!mPending || LayerCount() >= kMaxLayers)
        return;
    LayerPtr next = MakeLayer();
    if (!next)
        return; // keep the take pending rather than leave the track without a pending layer
    if (mRecording)
    {
        // Redo during a take: the take ends here and the track goes on into the next one, so
        // the input that follows is this take's margin.
        mPending->ForBoth([](LoopChannel& c) { c.BeginMarginAfterStop(); });
    }
    // Goes in as the top active layer, below any redo layers, so that it is heard and the
    // undone layers stay available for redo. Within the reserved room: no allocation.
    mLayers.insert(mLayers.begin() + mActiveLayers, std::move(mPending));
    ++mActiveLayers;
    ++mStackEdits;
    FindLongestLayer();
    mPending = std::move(next);
}

void IndexableList<StereoLoop>::FindLongestLayer() noexcept
{
    mLongestLength = 0;
    mLongestIndex = 0;
    for (int i = 0; i < mActiveLayers; ++i)
    {
        const LoopChannel& c = mLayers[size_t(i)]->Left();
        const double length = std::trunc(double(c.TotalLength()) / c.EffectiveRate());
        const int clamped = length > double(INT_MAX) ? INT_MAX : int(length);
        if (clamped > mLongestLength)
        {
            mLongestLength = clamped;
            mLongestIndex = i;
        }
    }
}

void IndexableList<StereoLoop>::MultiplyLayer(int layer) noexcept
{
    if (StereoLoop* l = Layer(layer))
    {
        l->ForBoth([](LoopChannel& c) { c.SetMultiplyCount(c.MultiplyCount() + 1); });
        FindLongestLayer();
    }
}

void IndexableList<StereoLoop>::DivideLayer(int layer) noexcept
{
    if (StereoLoop* l = Layer(layer))
    {
        l->ForBoth([](LoopChannel& c) { c.SetMultiplyCount(c.MultiplyCount() - 1); });
        FindLongestLayer();
    }
}

void IndexableList<StereoLoop>::UndoLayer() noexcept
{
    if (mRecording)
    {
        FinishRecording();
        return;
    }
    if (mActiveLayers > 0)
    {
        --mActiveLayers;
        FindLongestLayer();
        SwitchLayers(mActiveLayers + 1);
    }
}

void IndexableList<StereoLoop>::RedoLayer() noexcept
{
    if (!mPending || mPending->Left().TotalLength() <= 0)
    {
        if (mActiveLayers < LayerCount())
        {
            ++mActiveLayers;
            FindLongestLayer();
            SwitchLayers(mActiveLayers - 1);
        }
        return;
    }
    // A parked take, or the take in progress: it becomes the top layer. A running take goes
    // on into the new pending layer, as a free-length take.
    CommitRecording();
}

void IndexableList<StereoLoop>::UndoAllLayers() noexcept
{
    if (mRecording)
        FinishRecording();
    const int before = mActiveLayers;
    mActiveLayers = 0;
    mLongestLength = 0;
    mLongestIndex = 0;
    SwitchLayers(before);
}

void IndexableList<StereoLoop>::RedoAllLayers() noexcept
{
    if (mPending && mPending->Left().TotalLength() > 0)
        CommitRecording();
    const int before = mActiveLayers;
    mActiveLayers = LayerCount();
    FindLongestLayer();
    SwitchLayers(before);
}

void IndexableList<StereoLoop>::RewindLayers() noexcept
{
    for (auto& layer : mLayers)
        layer->ForBoth([](LoopChannel& c) { c.Rewind(); });
}

void IndexableList<StereoLoop>::ResetTrack() noexcept
{
    for (auto& layer : mLayers)
        layer->RestoreDefaults();
    SetRate(mRate.defaultValue);
    SetDirectionMode(DirectionMode::kAsRecorded);
    SetLevel(mLevel.defaultValue);
    SetPan(mPan.defaultValue);
    SetFeedback(mFeedback.defaultValue);
    SetBlend(mBlend.defaultValue);
    SetPhase(mPhase.defaultValue);
}

void IndexableList<StereoLoop>::ClearTrack() noexcept
{
    if (mFadeSamples > 0)
    {
        mReleaseLeft = mLastLeft;
        mReleaseRight = mLastRight;
        mReleaseRemaining = mReleaseLength = mFadeSamples;
    }
    ++mStackEdits;
    mPending.reset();
    mLayers.clear();
    mActiveLayers = 0;
    mRecording = false;
    mLongestLength = 0;
    mLongestIndex = 0;
    mPending = MakeLayer();
}

void IndexableList<StereoLoop>::PrepareBlockSize(int frames)
{
    mLeftMix.Reserve(frames);
    mRightMix.Reserve(frames);
    mInputScratch.Reserve(frames);
}

void IndexableList<StereoLoop>::SetSampleRate(double sampleRate) noexcept
{
    if (!std::isfinite(sampleRate) || sampleRate <= 0.0)
        return;
    mSampleRate = sampleRate;
    // A one-pole mean square with a 300 ms time constant.
    mMeterCoefficient = std::exp(-1.0 / (kMeterTimeMs * 0.001 * sampleRate));
    mLeftMeter = mRightMeter = 0.0;
    SetFadeTime(mFadeMs);
    if (sampleRate <= 100.0)
        return;
    ForEachLayer([sampleRate](LoopChannel& c) { c.SetSampleRate(sampleRate); });
    if (mPending)
        mPending->ForBoth([sampleRate](LoopChannel& c) { c.SetSampleRate(sampleRate); });
}

bool IndexableList<StereoLoop>::Stack::ReserveRoom() noexcept
{
    try
    {
        layers.reserve(kMaxLayers);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void IndexableList<StereoLoop>::SwapStack(Stack& stack) noexcept
{
    if (stack.layers.capacity() < mLayers.capacity())
        return;
    ++mStackEdits;
    if (mRecording)
        FinishRecording();
    const int longestLength = stack.longestLength;
    const int longestIndex = stack.longestIndex;
    stack.longestLength = mLongestLength;
    stack.longestIndex = mLongestIndex;
    mLayers.swap(stack.layers);
    std::swap(mActiveLayers, stack.activeLayers);
    mPending.swap(stack.pending);
    if (mActiveLayers < 0 || mActiveLayers > LayerCount())
        mActiveLayers = LayerCount();
    // The incoming blocks were allocated apart from the pool and join its account; the
    // outgoing ones leave it and are freed with their layers, wherever those are destroyed.
    int blocks = 0;
    auto attach = [&blocks](StereoLoop& layer, SampleBlockPool* pool, int sign)
    {
        layer.ForBoth(
            [pool, sign, &blocks](LoopChannel& c)
            {
                c.SetPool(pool);
                blocks += sign * c.BlockCount();
            });
    };
    for (auto& layer : mLayers)
        attach(*layer, mPool, 1);
    if (mPending)
        attach(*mPending, mPool, 1);
    for (auto& layer : stack.layers)
        attach(*layer, nullptr, -1);
    if (stack.pending)
        attach(*stack.pending, nullptr, -1);
    if (mPool)
        mPool->CountHeldBlocks(blocks);
    if (mPending && mPending->Left().TotalLength() <= 0)
        PrepareLayer(*mPending);
    else if (mPending)
        mPending->ForBoth([this](LoopChannel& c) { c.SettleRestored(mFadeSamples, true); });
    for (int i = 0; i < LayerCount(); ++i)
    {
        const bool on = i < mActiveLayers;
        mLayers[size_t(i)]->ForBoth([this, on](LoopChannel& c)
                                    { c.SettleRestored(mFadeSamples, on); });
    }
    // What the replaced stack last played ramps out instead of stopping dead.
    if (mFadeSamples > 0)
    {
        mReleaseLeft = mLastLeft;
        mReleaseRight = mLastRight;
        mReleaseRemaining = mReleaseLength = mFadeSamples;
    }
    FindLongestLayer();
    if (longestLength >= 0 && longestIndex >= 0 && longestIndex < std::max(mActiveLayers, 1))
    {
        mLongestLength = longestLength;
        mLongestIndex = longestIndex;
    }
}

} // namespace sovel
