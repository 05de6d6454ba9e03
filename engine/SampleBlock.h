#pragma once

namespace sovel
{

// Samples held by one block. Fixed so that a growing recording never moves earlier samples.
constexpr int kBlockSamples = 2048;
constexpr int kBlockShift = 11;
constexpr int kBlockMask = kBlockSamples - 1;

// One unit of sample memory. The links are used only while the block is on the pool's free
// list; a channel addresses its blocks through its own block index.
struct SampleBlock
{
    SampleBlock* next = nullptr;
    SampleBlock* prev = nullptr;
    double samples[kBlockSamples]; // zeroed when a channel takes the block
};

static_assert(kBlockSamples == 1 << kBlockShift);

} // namespace sovel
