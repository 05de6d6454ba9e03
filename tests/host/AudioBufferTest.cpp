/*
 * Checks the host-side audio helpers: a WAV write followed by a read must give back the channel
 * count, the rate and every sample; reading a missing file must fail with an error text;
 * resampling must keep the duration while interpolating linearly; and named test signals must come
 * out the same on each call and fail for a malformed or unknown name.
 */
#include "AudioBuffer.h"
#include "TestSignal.h"
#include "WavFile.h"

#include <gtest/gtest.h>

namespace
{
TEST(WavFile, RoundTripKeepsChannelsRateAndSamples)
{
    AudioBuffer audio(3, 1000, 22050.0);
    for (int c = 0; c < 3; ++c)
    {
        for (int i = 0; i < 1000; ++i)
        {
            // Values above 1 must survive: the output format is float, never clipped.
            audio.channels[c][i] = (c + 1) * 0.5 * ((i % 7) - 3);
        }
    }
    const std::string path = std::string(SOVEL_HOST_TEST_DIR) + "/roundtrip.wav";
    std::string error;
    ASSERT_TRUE(WavFile::Write(path, audio, error)) << error;
    AudioBuffer back;
    ASSERT_TRUE(WavFile::Read(path, back, error)) << error;
    EXPECT_EQ(back.ChannelCount(), 3);
    EXPECT_DOUBLE_EQ(back.sampleRate, 22050.0);
    ASSERT_EQ(back.Frames(), 1000);
    EXPECT_EQ(back.channels, audio.channels) << "these values are exact in 32-bit float";
}

TEST(WavFile, UnreadableFileIsAnError)
{
    AudioBuffer audio;
    std::string error;
    EXPECT_FALSE(WavFile::Read("/nonexistent.wav", audio, error));
    EXPECT_FALSE(error.empty());
}

TEST(AudioBuffer, ResamplingKeepsDurationAndInterpolatesLinearly)
{
    AudioBuffer ramp(1, 100, 1000.0);
    for (int i = 0; i < 100; ++i)
    {
        ramp.channels[0][i] = i;
    }
    const AudioBuffer doubled = ramp.Resampled(2000.0);
    EXPECT_DOUBLE_EQ(doubled.sampleRate, 2000.0);
    ASSERT_EQ(doubled.Frames(), 200);
    // Doubling the rate maps output frame 41 to input position 20.5, halfway between ramp values
    // 20 and 21.
    EXPECT_DOUBLE_EQ(doubled.channels[0][41], 20.5);
    // Frame 199 maps to input position 99.5, beyond the last input frame.
    EXPECT_DOUBLE_EQ(doubled.channels[0][199], 99.0) << "the end holds the last sample";
    // 100 frames at 1000 Hz last 0.1 s, which is 50 frames at 500 Hz.
    EXPECT_EQ(ramp.Resampled(500.0).Frames(), 50);
}

TEST(TestSignal, SignalsAreDeterministicAndUnknownNamesFail)
{
    AudioBuffer a;
    AudioBuffer b;
    std::string error;
    ASSERT_TRUE(TestSignal::Generate("groove", 44100.0, 1.0, 2, a, error)) << error;
    ASSERT_TRUE(TestSignal::Generate("groove", 44100.0, 1.0, 2, b, error)) << error;
    EXPECT_EQ(a.channels, b.channels);
    EXPECT_NE(a.channels[0], a.channels[1]) << "the groove is stereo";

    // At 1000 Hz, frame 100 lies at 0.1 s and frame 600 at 0.6 s, on either side of the 0.5 in the
    // name.
    ASSERT_TRUE(TestSignal::Generate("burst:0.5", 1000.0, 1.0, 1, a, error));
    EXPECT_NE(a.channels[0][100], 0.0);
    EXPECT_EQ(a.channels[0][600], 0.0) << "silence after the burst";

    // One name has a non-numeric argument and the other is not a known signal; both must fail.
    EXPECT_FALSE(TestSignal::Generate("sine:abc", 44100.0, 1.0, 1, a, error));
    EXPECT_FALSE(TestSignal::Generate("chirp", 44100.0, 1.0, 1, a, error));
}
} // namespace
