/*
 * Runs takes into the pending layer and renders a track's audio block. StartTake arms the pending
 * layer and can align it with the longest active layer. ApplyRecordLength bounds its length, and
 * StopTake commits it when it holds samples. Process zeroes the two mix buffers, then feeds
 * margins, renders the active and then the fading layers, records the take, and adds the release.
 * It ends by adding the mix to the outputs and updating both meters.
 */
#include "engine/IndexableList.h"

#include <cstring>

namespace sovel
{

void IndexableList<StereoLoop>::StartTake(bool replace, const RecorderSettings& settings) noexcept
{
    if (!mPending)
        return;
    // Re-arming a running take keeps its recorded state; only a fresh take resets the input carry
    // and begins recording.
    if (!mRecording)
    {
        BeginRecording();
        mPending->ForBoth([](LoopChannel& c) { c.ResetInputCarry(); });
        mRecording = true;
    }
    mPending->SetRecordAttenuation(settings.attenuation);

    const bool synchronised = settings.lengthMode == RecordLength::MatchTrack || replace;
    if (synchronised && mLongestLength > 0)
    {
        double fraction = 0.0;
        // The phase is taken only from an active longest layer; after an undo has made that layer
        // a redo layer, the take starts at fraction 0. For example, position 22050 of 88200 gives
        // 0.25, so the take starts a quarter of the way into a cycle of mLongestLength.
        if (const StereoLoop* longest =
                mLongestIndex < mActiveLayers ? Layer(mLongestIndex) : nullptr)
        {
            const LoopChannel& c = longest->Left();
            if (c.TotalLength() > 0)
                fraction = c.DisplayPosition() / double(c.TotalLength());
        }
        const int length = mLongestLength;
        mPending->ForBoth([length, fraction](LoopChannel& c)
                          { c.StartSynchronised(length, fraction); });
    }

    const double blend = replace ? 0.0 : settings.blend;
    mPending->ForBoth([blend](LoopChannel& c) { c.SetDefaultBlend(blend); });
}

void IndexableList<StereoLoop>::StopTake(int recordDirection) noexcept
{
    if (!mPending)
        return;
    // The direction is stored even when no take runs. Only a take that stored samples is
    // committed.
    mPending->SetRecordDirection(recordDirection);
    if (!mRecording)
        return;
    FinishRecording();
    if (mPending->Left().Recorded() > 0)
        CommitRecording();
}

void IndexableList<StereoLoop>::ApplyRecordLength(RecordLength mode, int playTrackLongest) noexcept
{
    if (!mPending)
        return;
    if (mode == RecordLength::FreeLength)
    {
        mPending->ForBoth([](LoopChannel& c) { c.SetLengthLimit(0); });
        return;
    }
    const std::int64_t pendingLength = mPending->Left().TotalLength();
    std::int64_t length = playTrackLongest;
    // For example, with a longest track length of 88200 and a pending length of 44100, the limit
    // is 88200; with a pending length of 100000 it is 100000. With no track length and no pending
    // length, nothing changes.
    if (length <= 0 || pendingLength >= length)
    {
        if (pendingLength <= 0)
            return;
        length = pendingLength;
    }
    // TotalLength is 64-bit, so the limit is clamped to fit the channels' int.
    const int limit = length > INT32_MAX ? INT32_MAX : int(length);
    mPending->ForBoth(
        [limit](LoopChannel& c)
        {
            c.SetLengthLimit(limit);
            c.SetCycleLength(limit);
        });
}

void IndexableList<StereoLoop>::JumpAhead(std::int64_t samples) noexcept
{
    // Redo layers and the pending layer keep their heads.
    for (int i = 0; i < mActiveLayers; ++i)
        mLayers[size_t(i)]->JumpAhead(double(samples));
}

void IndexableList<StereoLoop>::MixIntoOutput(const double* mix, double* out, double& meter,
                                              double coefficient, int n) noexcept
{
    double m = meter;
    for (int k = 0; k < n; ++k)
    {
        const double d = mix[k];
        // This is a one-pole smoother of the squared signal, m = c·m + (1−c)·d²; for example, c =
        // 0.9, m = 0 and d = 1 give 0.1. The meter is updated even when out is null.
        m = (m - d * d) * coefficient + d * d;
    }
    meter = m;
    if (out)
        for (int k = 0; k < n; ++k)
            out[k] += mix[k];
}

void IndexableList<StereoLoop>::Process(const double* in0, const double* in1, double* out0,
                                        double* out1, int n) noexcept
{
    if (mPlayState != sovel::PlayState::kPlaying || n <= 0)
        return;
    // Prepared for the host's block size; this grows them only for a host that sends more.
    mLeftMix.Reserve(n);
    mRightMix.Reserve(n);
    mInputScratch.Reserve(n);
    // If a buffer could not grow, render only what it holds.
    int frames = n;
    for (const ResizableBuffer<double>* buffer : {&mLeftMix, &mRightMix, &mInputScratch})
        if (buffer->Capacity() < frames)
            frames = buffer->Capacity();
    if (frames <= 0)
        return;
    double* left = mLeftMix.Data();
    double* right = mRightMix.Data();
    // The mix buffers are cleared because every renderer adds into them.
    std::memset(left, 0, sizeof(double) * size_t(frames));
    std::memset(right, 0, sizeof(double) * size_t(frames));

    RecordMargins(in0, in1, frames);
    for (int i = 0; i < mActiveLayers; ++i)
    {
        StereoLoop& layer = *mLayers[size_t(i)];
        layer.Left().RenderAdd(left, frames);
        layer.Right().RenderAdd(right, frames);
    }
    RenderFadingLayers(left, right, frames);
    if (mRecording && mPending && in0 && in1)
    {
        // Both calls share one scratch buffer: the left call is finished before the right call
        // overwrites it.
        mPending->Left().RecordInput(in0, mInputScratch.Data(), left, frames);
        mPending->Right().RecordInput(in1, mInputScratch.Data(), right, frames);
    }
    AddRelease(left, right, frames);
    // The last mixed samples are kept as the level from which a later release starts.
    mLastLeft = left[frames - 1];
    mLastRight = right[frames - 1];
    MixIntoOutput(left, out0, mLeftMeter, mMeterCoefficient, frames);
    MixIntoOutput(right, out1, mRightMeter, mMeterCoefficient, frames);
}

} // namespace sovel
