/*
 * Drives TestPlug's three audio callbacks — processReplacing, the accumulating process, and
 * processDoubleReplacing — through its effect record after the fixture sets a 16-frame block size.
 * Inputs are staircases, so each sample shows its channel and frame, and outputs start at a
 * sentinel or offset value that reveals any frame left unwritten. With the default layout the
 * tests expect inputs 0 and 1 to pass to outputs 0 and 1, and outputs 2 to 7 to be silent. Further
 * tests cover empty calls, per-call MIDI requests, aliased and null buffers, unconnected channels,
 * and audio running alongside parameter changes on another thread.
 */
#include "tests/support/TestPlug.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

namespace
{
using enum TestPlug::Param;

// Frame counts are chosen around this size so that calls end inside, at, and past a block
// boundary.
constexpr int kBlock = 16;
// Any output still holding this value was never written by the call.
constexpr float kSentinel = -7.0f;

// Input channel c, frame i holds 1000 c + i: a staircase that shows position and channel.
template <typename Sample> std::vector<std::vector<Sample>> Staircase(int channels, int frames)
{
    // For example, channel 1, frame 3 holds 1003.
    std::vector<std::vector<Sample>> buffers(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c)
    {
        for (int i = 0; i < frames; ++i)
        {
            buffers[static_cast<size_t>(c)].push_back(static_cast<Sample>(1000 * c + i));
        }
    }
    return buffers;
}

// The pointers point into each vector's storage, so they stay valid only while the vectors are not
// resized.
template <typename Sample> std::vector<Sample*> Pointers(std::vector<std::vector<Sample>>& buffers)
{
    std::vector<Sample*> pointers;
    for (auto& buffer : buffers)
    {
        pointers.push_back(buffer.data());
    }
    return pointers;
}

class VstAudio : public ::testing::Test
{
  protected:
    // The block size is set before any process call, so every test runs with 16-frame blocks.
    VstAudio() { mPlug.Dispatch(effSetBlockSize, 0, kBlock); }

    AEffect* Effect() { return mPlug.GetAEffect(); }

    TestHost mHost;
    TestPlug mPlug;
};
} // namespace

// Frame counts up to and past the block size, through each callback: the pass-through result
// must be exact over the whole call.
TEST_F(VstAudio, PassThroughInEveryCallbackAndEveryLength)
{
    // 53 frames is three full blocks plus 5, so a call longer than the block must be split
    // internally with no seam.
    for (int frames : {1, kBlock - 1, kBlock, kBlock + 1, 3 * kBlock + 5})
    {
        auto in = Staircase<float>(2, frames);
        std::vector<std::vector<float>> replaced(
            8, std::vector<float>(static_cast<size_t>(frames), kSentinel));
        std::vector<std::vector<float>> added(
            8, std::vector<float>(static_cast<size_t>(frames), 0.5f));
        auto inPointers = Pointers(in);
        auto replacedPointers = Pointers(replaced);
        auto addedPointers = Pointers(added);
        Effect()->processReplacing(Effect(), inPointers.data(), replacedPointers.data(), frames);
        Effect()->process(Effect(), inPointers.data(), addedPointers.data(), frames);

        auto inD = Staircase<double>(2, frames);
        std::vector<std::vector<double>> outD(
            8, std::vector<double>(static_cast<size_t>(frames), kSentinel));
        auto inDPointers = Pointers(inD);
        auto outDPointers = Pointers(outD);
        Effect()->processDoubleReplacing(Effect(), inDPointers.data(), outDPointers.data(), frames);

        for (int c = 0; c < 8; ++c)
        {
            for (int i = 0; i < frames; ++i)
            {
                // Channel 1, frame 5 expects 1005, and outputs 2 to 7 expect 0. The accumulating
                // call adds onto the 0.5 already there, so it expects 1005.5.
                const double expected = c < 2 ? 1000 * c + i : 0.0;
                ASSERT_EQ(replaced[c][i], expected)
                    << "replacing, frames " << frames << " ch " << c << " i " << i;
                ASSERT_EQ(added[c][i], expected + 0.5)
                    << "accumulating, frames " << frames << " ch " << c;
                ASSERT_EQ(outD[c][i], expected) << "double, frames " << frames << " ch " << c;
            }
        }
    }
}

TEST_F(VstAudio, EmptyCallsDoNothing)
{
    std::array<float, 4> buffer;
    buffer.fill(kSentinel);
    std::array<float*, 8> pointers;
    pointers.fill(buffer.data());
    // Zero and negative frame counts return before touching buffers or asking the host for MIDI.
    for (int frames : {0, -1, -100000})
    {
        Effect()->processReplacing(Effect(), pointers.data(), pointers.data(), frames);
        Effect()->process(Effect(), pointers.data(), pointers.data(), frames);
    }
    EXPECT_EQ(buffer[0], kSentinel);
    EXPECT_EQ(mHost.Count(audioMasterWantMidi), 0);
}

TEST_F(VstAudio, AskForMidiEveryBlockWhenTakingIt)
{
    auto in = Staircase<float>(2, 4);
    std::vector<std::vector<float>> out(8, std::vector<float>(4));
    auto inPointers = Pointers(in);
    auto outPointers = Pointers(out);
    // A MIDI-taking plug asks once per non-empty call, so two calls give two requests.
    Effect()->processReplacing(Effect(), inPointers.data(), outPointers.data(), 4);
    Effect()->processReplacing(Effect(), inPointers.data(), outPointers.data(), 4);
    EXPECT_EQ(mHost.Count(audioMasterWantMidi), 2);

    // noMidi shares the same host record, so an unchanged count of 2 shows it asked nothing.
    TestPlug noMidi(TestPlugOptions{.mDoesMidi = false});
    noMidi.GetAEffect()->processReplacing(noMidi.GetAEffect(), inPointers.data(),
                                          outPointers.data(), 4);
    EXPECT_EQ(mHost.Count(audioMasterWantMidi), 2);
}

// The host may hand one buffer as an input and an output, also crossed between channels.
TEST_F(VstAudio, AliasedBuffersStayCorrect)
{
    const int frames = kBlock + 3;
    auto buffers = Staircase<double>(2, frames);
    auto expected = buffers;
    std::vector<std::vector<double>> rest(
        6, std::vector<double>(static_cast<size_t>(frames), kSentinel));
    std::vector<double*> inputs = {buffers[0].data(), buffers[1].data()};
    std::vector<double*> same = {buffers[0].data(), buffers[1].data()};
    std::vector<double*> crossed = {buffers[1].data(), buffers[0].data()};
    for (auto& buffer : rest)
    {
        same.push_back(buffer.data());
        crossed.push_back(buffer.data());
    }
    // With the input buffers also used as outputs 0 and 1, pass-through must leave them unchanged.
    Effect()->processDoubleReplacing(Effect(), inputs.data(), same.data(), frames);
    EXPECT_EQ(buffers, expected);

    // Output 0 is input 1's buffer and output 1 input 0's: the channels swap.
    Effect()->processDoubleReplacing(Effect(), inputs.data(), crossed.data(), frames);
    EXPECT_EQ(buffers[0], expected[1]);
    EXPECT_EQ(buffers[1], expected[0]);

    auto floats = Staircase<float>(2, frames);
    auto floatsExpected = floats;
    std::vector<std::vector<float>> floatRest(6, std::vector<float>(static_cast<size_t>(frames)));
    std::vector<float*> floatIn = {floats[0].data(), floats[1].data()};
    std::vector<float*> floatCrossed = {floats[1].data(), floats[0].data()};
    for (auto& buffer : floatRest)
    {
        floatCrossed.push_back(buffer.data());
    }
    // The float path handles the crossed aliasing the same way as the double path.
    Effect()->processReplacing(Effect(), floatIn.data(), floatCrossed.data(), frames);
    EXPECT_EQ(floats[0], floatsExpected[1]);
    EXPECT_EQ(floats[1], floatsExpected[0]);
}

TEST_F(VstAudio, MissingBuffersReadAsSilenceAndDropOutput)
{
    const int frames = 2 * kBlock;
    std::vector<std::vector<float>> out(8,
                                        std::vector<float>(static_cast<size_t>(frames), kSentinel));
    auto outPointers = Pointers(out);
    // A null input array reads as silence on every channel.
    Effect()->processReplacing(Effect(), nullptr, outPointers.data(), frames);
    EXPECT_EQ(out[0], std::vector<float>(static_cast<size_t>(frames), 0.0f));

    auto in = Staircase<float>(2, frames);
    std::vector<float*> inPointers = {in[0].data(), nullptr};
    outPointers[1] = nullptr;
    // A null input channel reads as silence, and a null output channel is dropped. A null output
    // array is accepted too, and out[0] keeps what the previous call wrote.
    Effect()->processReplacing(Effect(), inPointers.data(), outPointers.data(), frames);
    Effect()->processReplacing(Effect(), inPointers.data(), nullptr, frames);
    EXPECT_EQ(out[0], in[0]);

    std::vector<std::vector<double>> outD(
        8, std::vector<double>(static_cast<size_t>(frames), kSentinel));
    auto outDPointers = Pointers(outD);
    Effect()->processDoubleReplacing(Effect(), nullptr, outDPointers.data(), frames);
    EXPECT_EQ(outD[1], std::vector<double>(static_cast<size_t>(frames), 0.0));
    outDPointers[0] = nullptr;
    // Null output 0 and then a null output array must both return without writing.
    Effect()->processDoubleReplacing(Effect(), nullptr, outDPointers.data(), frames);
    Effect()->processDoubleReplacing(Effect(), nullptr, nullptr, frames);
}

// Only connected channels take host buffers; unconnected inputs read silence.
TEST_F(VstAudio, UnconnectedChannelsTakeNoHostBuffer)
{
    VstSpeakerArrangement mono = {};
    mono.numChannels = 1;
    VstSpeakerArrangement stereo = {};
    stereo.numChannels = 2;
    // The value argument carries the input arrangement and the pointer carries the output
    // arrangement: one input, two outputs.
    mPlug.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&mono), &stereo);

    const int frames = 5;
    auto in = Staircase<float>(1, frames);
    std::vector<std::vector<float>> out(2,
                                        std::vector<float>(static_cast<size_t>(frames), kSentinel));
    auto inPointers = Pointers(in);
    auto outPointers = Pointers(out);
    // Only one input pointer is handed over, and it is all the connected layout reads. Output 1
    // has no connected input behind it and receives silence.
    Effect()->processReplacing(Effect(), inPointers.data(), outPointers.data(), frames);
    EXPECT_EQ(out[0], in[0]);
    EXPECT_EQ(out[1], std::vector<float>(static_cast<size_t>(frames), 0.0f));
}

// Audio blocks on one thread, host parameter changes on another: the plug-in lock keeps them
// apart (the sanitizer builds check that it does).
TEST_F(VstAudio, AudioAndParameterThreadsShareTheLock)
{
    // Each setParameter records one change and each block makes one MIDI request, so both counts
    // equal to kRounds show that no call was lost under contention.
    constexpr int kRounds = 500;
    std::thread audio(
        [this]
        {
            auto in = Staircase<float>(2, kBlock);
            std::vector<std::vector<float>> out(8, std::vector<float>(kBlock));
            auto inPointers = Pointers(in);
            auto outPointers = Pointers(out);
            for (int round = 0; round < kRounds; ++round)
            {
                Effect()->processReplacing(Effect(), inPointers.data(), outPointers.data(), kBlock);
            }
        });
    for (int round = 0; round < kRounds; ++round)
    {
        Effect()->setParameter(Effect(), kGain, static_cast<float>(round % 10) / 10.0f);
    }
    audio.join();
    EXPECT_EQ(mPlug.mChanged.size(), static_cast<size_t>(kRounds));
    EXPECT_EQ(mHost.Count(audioMasterWantMidi), kRounds);
}
