// Exporting the loops as WAV files: the stacks are copied as a save copies them, decoded into
// tracks of their own, and rendered there, so the running looper is not disturbed.
#include "core/Doravo.h"

#include "core/WavWriter.h"

#include <cstring>
#include <vector>

using sovel::StereoLoop;
using sovel::Track;

namespace
{
constexpr int kRenderFrames = 4096;

// One cycle of the layer's recording from where its cycle begins.
void LayerCycle(const StereoLoop& layer, std::vector<double>& left, std::vector<double>& right)
{
    // The left channel's cycle length and origin are used for both channels. Reading wraps around:
    // with a cycle of 1000 and an origin of 300, k=0 reads position 300 and k=700 reads position
    // 0.
    const int cycle = layer.Left().CycleLength();
    left.assign(size_t(cycle), 0.0);
    right.assign(size_t(cycle), 0.0);
    for (int k = 0; k < cycle; ++k)
    {
        const int position = (layer.Left().Origin() + k) % cycle;
        bool readable = false;
        left[size_t(k)] = layer.Left().SampleAt(position, readable);
        right[size_t(k)] = layer.Right().SampleAt(position, readable);
    }
}
} // namespace

intptr_t Doravo::VendorSpecific(int32_t index, intptr_t, void* ptr, float)
{
    // Only the export call with a non-null pointer acts; the pointer is read as the folder path.
    if (index != kExportLoopsCall || !ptr)
    {
        return 0;
    }
    return ExportLoops(static_cast<const char*>(ptr));
}

// Returns the number of WAV files written, or -1 on the first failure; files already written stay
// on disk.
int Doravo::ExportLoops(const std::string& folder)
{
    LoopSnapshot snapshot;
    double sampleRate = 0.0;
    {
        // The lock is held only while the snapshot is taken; copying, decoding and rendering run
        // without it.
        Lock lock(Mutex());
        SnapshotLoops(snapshot);
        sampleRate = mSampleRate;
    }
    std::vector<std::uint8_t> payload;
    RestoredLoops loops;
    if (!CopyLoops(snapshot, payload) || !DecodeLoops(payload, loops))
    {
        return -1;
    }
    payload = {};
    // A missing slash is added: "out" becomes "out/", while an empty folder stays empty.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    int written = 0;
    std::vector<double> left, right;
    for (int t = 0; t < kTrackCount; ++t)
    {
        Track track;
        track.SetSampleRate(sampleRate);
        track.SwapStack(loops.stacks[size_t(t)]);
        if (track.ActiveLayers() == 0)
        {
            continue;
        }
        // Tracks are named by letter, "Track A" onward, and each layer file adds " layer n".
        const std::string name = prefix + "Track " + char('A' + t);
        for (int i = 0; i < track.ActiveLayers(); ++i)
        {
            LayerCycle(*track.Layer(i), left, right);
            if (!WriteStereoWav(name + " layer " + std::to_string(i + 1) + ".wav", left.data(),
                                right.data(), long(left.size()), int(sampleRate)))
            {
                return -1;
            }
            ++written;
        }
        const long frames = track.LongestLength();
        left.assign(size_t(frames), 0.0);
        right.assign(size_t(frames), 0.0);
        track.RewindLayers();
        track.SetPlayState(sovel::PlayState::kPlaying);
        // The mix is rendered over the longest layer in 4096-frame pieces. For example, 10000
        // frames render as 4096, 4096 and then 1808.
        for (long done = 0; done < frames; done += kRenderFrames)
        {
            const int n = int(std::min<long>(kRenderFrames, frames - done));
            // Null inputs mean no live signal is fed into the export track.
            track.Process(nullptr, nullptr, left.data() + done, right.data() + done, n);
        }
        if (!WriteStereoWav(name + ".wav", left.data(), right.data(), frames, int(sampleRate)))
        {
            return -1;
        }
        ++written;
    }
    return written;
}
