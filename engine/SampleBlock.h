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

// Block index entries per leaf. A channel's index is a fixed directory of leaves, so appending
// a block never moves the entries already there (no reallocation while a take grows).
constexpr int kIndexLeafShift = 10;
constexpr int kIndexLeafEntries = 1 << kIndexLeafShift;
constexpr int kIndexLeafMask = kIndexLeafEntries - 1;
// Enough leaves for the longest take a 32-bit sample count allows.
constexpr int kIndexMaxLeaves = 1024;

struct BlockIndexLeaf
{
    SampleBlock* blocks[kIndexLeafEntries];
    // Entries in use; set when the leaf leaves its channel with its blocks still in it.
    int count = 0;
};

static_assert(double(kIndexMaxLeaves) * kIndexLeafEntries * kBlockSamples >= 2147483647.0);

} // namespace sovel
