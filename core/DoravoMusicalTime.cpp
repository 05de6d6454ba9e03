// The Doravo and the host's musical time: commands that wait for the next beat or bar, and
// loops that follow the host's song position.
#include "core/Doravo.h"

#include "commands/LayerCommands.h"
#include "plugin/ITransportInfo.h"

#include <cmath>

using sovel::Track;

namespace
{
// A host position further than this from where the last block ended is a relocation.
constexpr double kRelocationSamples = 1.0;
} // namespace

void Doravo::SetQuantize(GridUnit unit)
{
    mQuantize = unit;
    mNoHostTempoShown = false;
    if (unit == GridUnit::kOff)
    {
        CancelArmedActions();
    }
}

void Doravo::CancelArmedActions()
{
    mArmedRecorder = RecorderAction::kNone;
    mArmedLayer = LayerAction::kNone;
}

void Doravo::SetFollowHostPosition(bool follow)
{
    mFollowHostPosition = follow;
    mResyncRequested = follow;
}

void Doravo::RestartTrackClock(int track)
{
    if (track >= 0 && track < kTrackCount)
    {
        mTrackClock[track].played = 0;
    }
}

void Doravo::ShowWaitingForGrid()
{
    ShowStatus(mQuantize == GridUnit::kBar ? "Waiting For Bar" : "Waiting For Beat");
}

bool Doravo::QuantizeApplies()
{
    if (mQuantize == GridUnit::kOff)
    {
        return false;
    }
    if (!mGrid.valid)
    {
        // Acts as Off, and says why the first time.
        mNoHostTempoPending = !mNoHostTempoShown;
        return false;
    }
    return true;
}

bool Doravo::DeferToGrid(RecorderAction action)
{
    if (!QuantizeApplies())
    {
        return false;
    }
    RecorderAction& armed = mArmedRecorder;
    if (action == RecorderAction::kStop)
    {
        if (armed == RecorderAction::kRecord || armed == RecorderAction::kReplace)
        {
            armed = RecorderAction::kNone;
            ShowStatus("Cancelled");
            return true;
        }
        if (mRecording == 0)
        {
            return false;
        }
        armed = RecorderAction::kStop;
        ShowWaitingForGrid();
        return true;
    }
    if (armed == action || armed == RecorderAction::kStop)
    {
        // A second press while waiting: a waiting start is dropped, a waiting stop lets the
        // take go on.
        armed = RecorderAction::kNone;
        ShowStatus("Cancelled");
        return true;
    }
    armed = action;
    ShowWaitingForGrid();
    return true;
}

bool Doravo::DeferToGrid(LayerAction action)
{
    if (!QuantizeApplies())
    {
        return false;
    }
    if (mArmedLayer == action)
    {
        mArmedLayer = LayerAction::kNone;
        ShowStatus("Cancelled");
        return true;
    }
    mArmedLayer = action;
    ShowWaitingForGrid();
    return true;
}

void Doravo::ReadHostGrid() noexcept
{
    ITransportInfo info;
    TransportInfo(info);
    mGrid = HostGrid::FromTransport(info, mSampleRate);
    if (mGrid.valid)
    {
        mNoHostTempoShown = false;
    }
    else if (mArmedRecorder != RecorderAction::kNone || mArmedLayer != LayerAction::kNone)
    {
        DropArmedActions();
    }
    if (mNoHostTempoPending)
    {
        mNoHostTempoPending = false;
        mNoHostTempoShown = true;
        ShowStatus("No Host Tempo");
    }
    const bool showBeat = mGrid.valid && mQuantize != GridUnit::kOff;
    mHostBeat.store(showBeat ? mGrid.BeatInBar() : 0, std::memory_order_relaxed);
}

void Doravo::DropArmedActions() noexcept
{
    // A take must still end; a start or a layer change waiting for a grid that is gone is
    // dropped rather than run at a moment nobody chose.
    if (mArmedRecorder == RecorderAction::kStop)
    {
        LayerCommands::RunRecord(*this, false);
    }
    mArmedRecorder = RecorderAction::kNone;
    mArmedLayer = LayerAction::kNone;
    mNoHostTempoPending = true;
}

void Doravo::RunArmedActions() noexcept
{
    const RecorderAction recorder = mArmedRecorder;
    const LayerAction layer = mArmedLayer;
    mArmedRecorder = RecorderAction::kNone;
    mArmedLayer = LayerAction::kNone;
    if (recorder == RecorderAction::kRecord || recorder == RecorderAction::kReplace)
    {
        // A take into an empty track sets where the track's loop sits on the grid.
        const int track = mRecordTrack;
        const bool firstTake = mTracks[track].ActiveLayers() == 0;
        if (recorder == RecorderAction::kRecord)
        {
            LayerCommands::RunRecord(*this, true);
        }
        else
        {
            LayerCommands::RunReplace(*this, true);
        }
        if (firstTake && mTracks[track].IsRecording())
        {
            mTrackClock[track] = {true, true, mGrid.NextBoundary(mQuantize), 0};
        }
    }
    else if (recorder == RecorderAction::kStop)
    {
        if (mReplace != 0)
        {
            LayerCommands::RunReplace(*this, false);
        }
        else
        {
            LayerCommands::RunRecord(*this, false);
        }
    }
    if (layer == LayerAction::kMultiply)
    {
        LayerCommands::RunMultiply(*this);
    }
    else if (layer == LayerAction::kDivide)
    {
        LayerCommands::RunDivide(*this);
    }
}

void Doravo::FollowHostPosition() noexcept
{
    const bool relocated =
        mResyncRequested || !mGridWasValid ||
        std::fabs(mGrid.ppq - mExpectedPpq) * mGrid.samplesPerQuarter >= kRelocationSamples;
    mResyncRequested = false;
    for (int t = 0; t < kTrackCount; ++t)
    {
        TrackClock& clock = mTrackClock[t];
        Track& track = mTracks[t];
        if (track.ActiveLayers() == 0 && !track.IsRecording())
        {
            clock.anchored = false;
        }
        const bool rendering = mPlayState == sovel::PlayState::kPlaying &&
                               track.PlayState() == sovel::PlayState::kPlaying;
        const bool resync = relocated || !clock.renderedLastBlock;
        clock.renderedLastBlock = rendering;
        if (!clock.anchored || !mFollowHostPosition || !mGrid.valid || !rendering || !resync ||
            track.IsRecording())
        {
            continue;
        }
        // Where the loop would be had it played on since its first take began on the grid.
        const std::int64_t elapsed = mGrid.SamplesSince(clock.anchorPpq);
        if (elapsed != clock.played)
        {
            track.JumpAhead(elapsed - clock.played);
            clock.played = elapsed;
        }
    }
}
