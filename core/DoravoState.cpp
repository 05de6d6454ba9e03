// The Doravo's state chunk: the parameter values, and in the bank chunk the loops and the MIDI
// bindings. Saving
// copies samples in short locked steps and encodes them on the host's thread; loading builds
// the stacks on the host's thread and swaps them in under the lock.
#include "core/Doravo.h"

#include "core/MidiBindingsCodec.h"
#include "core/StateSections.h"

#include <cstring>
#include <new>

using sovel::StereoLoop;
using sovel::Track;

namespace
{
constexpr char kLoopTag[5] = "LOOP";
constexpr char kMidiTag[5] = "MIDI";
// Saves that restart because a stack changed under them (a take committed, layers dropped):
// after this many the chunk goes out with the settings only.
constexpr int kSaveAttempts = 8;
} // namespace

// Hands the encoder a snapshot's samples, each call under the plug-in lock and only while the
// stack is still the one the snapshot describes.
class LoopCopier : public LoopSampleSource
{
  public:
    LoopCopier(Doravo& plug, const LoopSnapshot& snapshot) : mPlug(plug), mSnapshot(snapshot) {}

    bool Copy(int track, const LoopLayerSnapshot& layer, int channel, int first, int count,
              double* out) override
    {
        IPlugBase::Lock lock(mPlug.Mutex());
        Track& live = mPlug.mTracks[track];
        if (live.StackEdits() != mSnapshot.tracks[size_t(track)].stackEdits)
        {
            return false;
        }
        const StereoLoop* source = layer.source == LoopLayerSnapshot::kFromPending
                                       ? live.PendingLayer()
                                       : live.Layer(layer.source);
        if (!source)
        {
            return false;
        }
        const sovel::LoopChannel& c = channel == 0 ? source->Left() : source->Right();
        // A take that has just closed its first cycle moved its samples' start.
        if (c.StartIndex() != layer.channels[size_t(channel)].startIndex)
        {
            return false;
        }
        return c.CopyStoredSamples(first, count, out) == count;
    }

  private:
    Doravo& mPlug;
    const LoopSnapshot& mSnapshot;
};

bool Doravo::IsCommandParameter(int index) const
{
    return IsCommandIndex(index);
}

void Doravo::ParametersRestored()
{
    // The track selectors are not dispatched: select what they store. The play selection of
    // states saved before it followed the play track is unreliable, and under focus sync the
    // armed track decides both.
    const auto selected = [this](int first, int current)
    {
        for (int i = 0; i < kTrackCount; ++i)
        {
            if (GetParam(first + i)->Value() >= 0.5)
            {
                return i;
            }
        }
        return current;
    };
    // A take that is running stays where it is: moving it would start a take on another track.
    const int recordTrack = mRecording != 0 ? mRecordTrack : selected(kRecArmFirst, mRecordTrack);
    SetRecordTrack(recordTrack);
    SetPlayTrack(mFocusSync != 0 ? recordTrack : selected(kPlaySelectFirst, mPlayTrack));
}

bool Doravo::SaveState(IStateChunk& chunk)
{
    const int start = chunk.Size();
    if (!IPlugVST::SaveState(chunk))
    {
        return false;
    }
    if (mRecording != 0)
    {
        // The recorder is saved idle: the take goes into the chunk as a finished layer.
        for (int index : {kRecord, kReplace})
        {
            const double idle = 0.0;
            std::memcpy(chunk.Data() + start + 8 * index, &idle, sizeof idle);
        }
    }
    return true;
}

int Doravo::LoadState(const IStateChunk& chunk, int position)
{
    if (mLoadingLoops && mRecording != 0)
    {
        // The take belongs to the loops about to be replaced: end it without committing, so
        // that no handler of the load carries it on or moves it to another track.
        mTracks[mRecordTrack].FinishRecording();
        mRecording = 0;
        ResetRecorderControls();
    }
    return IPlugVST::LoadState(chunk, position);
}

void Doravo::SnapshotLoops(LoopSnapshot& snapshot) const
{
    snapshot.playState = mPlayState;
    snapshot.playingFlag = mPlayingFlag;
    for (int t = 0; t < kTrackCount; ++t)
    {
        const Track& track = mTracks[t];
        LoopTrackSnapshot& out = snapshot.tracks[size_t(t)];
        out.layers.clear();
        out.layers.reserve(size_t(track.LayerCount()) + 1);
        out.activeLayers = track.ActiveLayers();
        out.focusLayer = mTrackDisplay[t].focusLayer;
        out.stackEdits = track.StackEdits();
        out.longestLength = track.LongestLength();
        out.longestIndex = track.LongestIndex();
        out.parkedTake = false;
        for (int i = 0; i < track.LayerCount(); ++i)
        {
            out.layers.push_back(SnapshotLayer(*track.Layer(i), i));
        }
        const StereoLoop* pending = track.PendingLayer();
        if (!pending || (pending->Left().TotalLength() <= 0 && !track.IsRecording()))
        {
            continue;
        }
        if (!track.IsRecording())
        {
            out.layers.push_back(SnapshotLayer(*pending, LoopLayerSnapshot::kFromPending));
            out.parkedTake = true;
        }
        else if (pending->Left().Recorded() > 0)
        {
            // Saved as stopping it would leave it: the top active layer, focused.
            out.layers.insert(out.layers.begin() + out.activeLayers,
                              SnapshotRunningTake(*pending, mRecorder.direction));
            ++out.activeLayers;
            FindLongestLayer(out); // as the commit does
            for (size_t i = size_t(out.activeLayers); i < out.layers.size(); ++i)
            {
                out.layers[i].source = int(i) - 1;
            }
            if (t == mPlayTrack)
            {
                out.focusLayer = out.activeLayers;
            }
        }
    }
    if (mRecording != 0)
    {
        snapshot.playState =
            mRecorder.autoPlay ? sovel::PlayState::kPlaying : sovel::PlayState::kStopped;
        snapshot.playingFlag = mRecorder.autoPlay ? 1 : 0;
    }
}

bool Doravo::CopyLoops(LoopSnapshot& snapshot, std::vector<std::uint8_t>& payload)
{
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt)
    {
        if (attempt > 0)
        {
            Lock lock(Mutex());
            SnapshotLoops(snapshot);
        }
        payload.clear();
        LoopCopier copier(*this, snapshot);
        if (EncodeLoops(snapshot, copier, payload))
        {
            return true;
        }
    }
    return false;
}

bool Doravo::CaptureExtraState()
{
    mSavingLoops.reset();
    if (!mSaveLoops)
    {
        return true;
    }
    mSavingLoops.reset(new (std::nothrow) LoopSnapshot);
    if (mSavingLoops)
    {
        SnapshotLoops(*mSavingLoops);
    }
    return true;
}

bool Doravo::AppendExtraState(IStateChunk& chunk)
{
    std::vector<std::uint8_t> extension;
    StateSectionWriter sections(extension);
    if (mSavingLoops)
    {
        std::unique_ptr<LoopSnapshot> snapshot = std::move(mSavingLoops);
        std::vector<std::uint8_t> payload;
        // When the stacks kept changing, the settings and bindings still go out.
        if (CopyLoops(*snapshot, payload))
        {
            sections.Add(kLoopTag, payload);
        }
    }
    // Each binding is one atomic word: read without the lock, like the audio thread reads them.
    sections.Add(kMidiTag, SaveMidiBindings());
    sections.Finish();
    return extension.size() <= std::size_t(INT32_MAX) &&
           chunk.PutBytes(extension.data(), static_cast<int>(extension.size()));
}

bool Doravo::ReadExtraState(const IStateChunk& chunk, int position)
{
    mLoadingLoops.reset();
    mLoadingBindings.reset();
    if (position >= chunk.Size())
    {
        return true; // a chunk from before the loops were saved, or saved without them
    }
    const auto sections = ParseStateSections(
        {chunk.Data() + position, static_cast<std::size_t>(chunk.Size() - position)});
    if (!sections)
    {
        return false;
    }
    // The extension is taken whole or not at all: a bad section leaves loops and bindings.
    if (const StateSection* midi = FindStateSection(*sections, kMidiTag))
    {
        auto bindings = std::unique_ptr<MidiMap>(new (std::nothrow) MidiMap);
        if (!bindings ||
            !MidiBindingsCodec::Load(midi->payload.data(), midi->payload.size(), *bindings, *this))
        {
            return false;
        }
        mLoadingBindings = std::move(bindings);
    }
    if (const StateSection* loops = FindStateSection(*sections, kLoopTag))
    {
        auto restored = std::unique_ptr<RestoredLoops>(new (std::nothrow) RestoredLoops);
        if (!restored || !DecodeLoops(loops->payload, *restored))
        {
            mLoadingBindings.reset();
            return false;
        }
        mLoadingLoops = std::move(restored);
    }
    return true;
}

void Doravo::ApplyExtraState()
{
    // The project's bindings win over the map file's: a project brings back the bindings it
    // was made with. Reload MIDI Map goes back to the file's.
    if (mLoadingBindings)
    {
        mMidiMap.CopyFrom(*mLoadingBindings);
    }
    if (!mLoadingLoops)
    {
        return;
    }
    RestoredLoops& loops = *mLoadingLoops;
    for (int t = 0; t < kTrackCount; ++t)
    {
        mTracks[t].SwapStack(loops.stacks[size_t(t)]);
        mTrackDisplay[t].focusLayer = loops.focusLayers[size_t(t)];
        mTrackDisplay[t].lastShownPosition = 0.0;
    }
    if (mRecording != 0)
    {
        mRecording = 0;
        ResetRecorderControls();
    }
    switch (loops.playState)
    {
    case sovel::PlayState::kPlaying:
        EnterPlay();
        break;
    case sovel::PlayState::kPaused:
        EnterPause();
        break;
    default:
        EnterStop();
        break;
    }
    mPlayingFlag = loops.playingFlag;
    for (int t = 0; t < kTrackCount; ++t)
    {
        RefreshTrackTexts(t);
    }
    RefreshTrackDisplays();
}

void Doravo::DiscardExtraState()
{
    // The stacks that were replaced, or the decoded ones that were not used.
    mLoadingLoops.reset();
    mLoadingBindings.reset();
}
