#pragma once

#include "engine/SampleBlock.h"
#include "engine/SpscRing.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace sovel
{

class StereoLoop;

// Keeps the engine's memory ready so that the audio thread never calls the allocator: a worker
// thread of its own allocates zeroed (so already paged-in) sample blocks, block index leaves and
// spare layers ahead of need, hands them over through lock-free rings, and frees or recycles
// what the audio side gives back through three more rings.
//
// Taker side (Take*/Release*): one thread at a time, the audio thread or whoever holds the
// plug-in lock; never blocks. If a ring is ever empty (a run much faster than real time, or a
// worker starved for far longer than the reserve covers) the taker allocates on the spot, and
// if a release ring is full it frees on the spot; both are counted in Fallbacks(), so that a
// take keeps all its audio and the lapse is visible. Everything else: any thread.
class MemoryReserve
{
  public:
    // How long the block reserve alone carries the fastest take while the worker is held up.
    static constexpr double kCoverSeconds = 0.25;
    // Fastest a take stores samples: record rate 2 x track rate 2 x global rate 2.
    static constexpr double kMaxTakeRate = 8.0;
    // Blocks on top, for the first blocks of new layers (Panic makes four pending layers).
    static constexpr int kLayerMakingBlocks = 16;
    static constexpr int kSpareLayers = 8;
    static constexpr int kSpareLeaves = 16;
    // How often the worker looks at the rings.
    static constexpr int kPollMilliseconds = 2;

    // Fills the reserve for `sampleRate` on the calling thread, then starts the worker.
    explicit MemoryReserve(double sampleRate = 44100.0);
    // Stops the worker and frees everything queued either way.
    ~MemoryReserve();
    MemoryReserve(const MemoryReserve&) = delete;
    MemoryReserve& operator=(const MemoryReserve&) = delete;

    // Blocks kept ready for a sample rate: one take of two channels at kMaxTakeRate for
    // kCoverSeconds, plus kLayerMakingBlocks.
    static int BlockTarget(double sampleRate) noexcept;
    // Any thread; the worker grows or lets shrink the reserve at its next look.
    void SetSampleRate(double sampleRate) noexcept;

    // --- taker side: never blocks ---
    // A block with zeroed samples and null links.
    SampleBlock* TakeBlock() noexcept;
    BlockIndexLeaf* TakeLeaf() noexcept;
    // A freshly constructed layer with no blocks.
    StereoLoop* TakeLayer() noexcept;
    void ReleaseBlock(SampleBlock* block) noexcept;
    // A leaf still holding its first `count` blocks; both are freed or recycled.
    void ReleaseLeaf(BlockIndexLeaf* leaf) noexcept;
    // A layer that holds no blocks any more.
    void ReleaseLayer(StereoLoop* layer) noexcept;

    // --- figures: any thread ---
    // Allocator calls the taker side had to make itself (reserve dry, release ring full).
    std::uint64_t Fallbacks() const noexcept { return mFallbacks.load(std::memory_order_relaxed); }
    int ReadyBlocks() const noexcept { return mFreshBlocks.Size(); }

    // Frees what was given back and tops up every ring on the calling thread, which must not be
    // the taker. For tests and offline drivers that run blocks faster than real time.
    void Refill();

  private:
    void Run();
    // The worker's pass; callers hold mServiceMutex (the producer side of the fresh rings).
    void Service();
    void RecycleBlock(SampleBlock* block);
    void CountFallback() noexcept { mFallbacks.fetch_add(1, std::memory_order_relaxed); }

    // Room for the largest target of any sample rate a host may set (up to about 1.5 MHz).
    static constexpr int kBlockRingSize = 4096;

    SpscRing<SampleBlock*> mFreshBlocks{kBlockRingSize};
    SpscRing<BlockIndexLeaf*> mFreshLeaves{kSpareLeaves};
    SpscRing<StereoLoop*> mFreshLayers{kSpareLayers};
    SpscRing<SampleBlock*> mReleasedBlocks{kBlockRingSize};
    SpscRing<BlockIndexLeaf*> mReleasedLeaves{1024};
    SpscRing<StereoLoop*> mReleasedLayers{1024};

    std::atomic<int> mBlockTarget{0};
    std::atomic<std::uint64_t> mFallbacks{0};

    std::mutex mServiceMutex;
    std::mutex mWakeMutex;
    std::condition_variable mWake;
    bool mStop = false; // guarded by mWakeMutex
    std::thread mWorker;
};

} // namespace sovel
