#include "engine/IndexableList.h"

#include "engine/MemoryReserve.h"
#include "engine/SampleBlockPool.h"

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
            c.SetTrackRate(mRate.effective);
            // The track's values go into the channel's track share, not into its own level
            // and feedback: a later push of the track values replaces them instead of
            // multiplying them in a second time. As before, a layer made while the track is
            // muted or soloed out is heard until the track's level is next pushed.
            c.SetTrackLevel(mLevel.effective);
            c.SetTrackFeedback(mFeedback.effective);
            if (mSampleRate > 100.0)
                c.SetSampleRate(mSampleRate);
        });
    return layer;
}

void IndexableList<StereoLoop>::DropRedoLayers() noexcept
{
    while (LayerCount() > mActiveLayers)
        mLayers.pop_back(); // the layer's channels return their blocks to the pool
}

void IndexableList<StereoLoop>::BeginRecording() noexcept
{
    if (mPending && mPending->Left().TotalLength() > 0)
    {
        // A parked take is discarded. Its length limit goes too, so that a "Free Length" take
        // that follows is not cut to the parked take's loop length.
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
        mPending->ForBoth([](LoopChannel& c) { c.UpdateTotalLength(); });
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
    // Goes in as the top active layer, below any redo layers, so that it is heard and the
    // undone layers stay available for redo. Within the reserved room: no allocation.
    mLayers.insert(mLayers.begin() + mActiveLayers, std::move(mPending));
    ++mActiveLayers;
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
    mActiveLayers = 0;
    mLongestLength = 0;
    mLongestIndex = 0;
}

void IndexableList<StereoLoop>::RedoAllLayers() noexcept
{
    if (mPending && mPending->Left().TotalLength() > 0)
        CommitRecording();
    mActiveLayers = LayerCount();
    FindLongestLayer();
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
    SetDirectionMode(kDefaultDirections);
    SetLevel(mLevel.defaultValue);
    SetPan(mPan.defaultValue);
    SetFeedback(mFeedback.defaultValue);
    SetBlend(mBlend.defaultValue);
    SetPhase(mPhase.defaultValue);
}

void IndexableList<StereoLoop>::ClearTrack() noexcept
{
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
    if (sampleRate <= 100.0)
        return;
    ForEachLayer([sampleRate](LoopChannel& c) { c.SetSampleRate(sampleRate); });
    if (mPending)
        mPending->ForBoth([sampleRate](LoopChannel& c) { c.SetSampleRate(sampleRate); });
}

} // namespace sovel
