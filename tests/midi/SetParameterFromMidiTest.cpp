// SetParameterFromMidi is open to any caller, not only to the 7-bit values of the MIDI input:
// whatever it is given, a parameter only ever receives a finite value in its range.
#include "tests/support/LooperHost.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
class SetParameterFromMidi : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_NE(looper.Effect(), nullptr);
        host.automated.clear();
    }
    Doravo& Plug() { return looper.Plug(); }
    double Value(int index) { return Plug().GetParam(index)->Value(); }

    StubHost host;
    LooperHost looper{host, 44100.0, 1024};
};

TEST_F(SetParameterFromMidi, ClampsOutOfRangeAndIgnoresNonFiniteValues)
{
    Plug().SetParameterFromMidi(kDry, 0.25);
    ASSERT_DOUBLE_EQ(Value(kDry), 0.25);
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()})
    {
        Plug().SetParameterFromMidi(kDry, bad);
        EXPECT_DOUBLE_EQ(Value(kDry), 0.25);
    }
    Plug().SetParameterFromMidi(kDry, 7.0);
    EXPECT_DOUBLE_EQ(Value(kDry), 1.0);
    Plug().SetParameterFromMidi(kDry, -3.0);
    EXPECT_DOUBLE_EQ(Value(kDry), 0.0);
}

TEST_F(SetParameterFromMidi, IgnoresIndexesOutsideTheParameterList)
{
    for (int index : {-1, kParameterCount, 1 << 30})
    {
        Plug().SetParameterFromMidi(index, 1.0);
    }
    EXPECT_TRUE(host.automated.empty());
}

TEST_F(SetParameterFromMidi, RunsTheHandlerOnChangeAndTellsTheHostEveryTime)
{
    const struct
    {
        double value;
        bool recording;
    } steps[] = {{1.0, true}, {1.0, true}, {0.0, false}, {0.0, false}};
    for (const auto& step : steps)
    {
        const size_t reports = host.automated.size();
        Plug().SetParameterFromMidi(kRecord, step.value);
        EXPECT_EQ(Plug().IsRecording(), step.recording);
        EXPECT_GT(host.automated.size(), reports);
        EXPECT_EQ(host.automated.back().first, kRecord);
    }
}

// LayerPrv is shown by a button on every track panel and in the layer editor; LayerDn by none.
// Either way one press moves the focus by one layer.
TEST_F(SetParameterFromMidi, OnePressActsOnceHoweverManyControlsShowTheParameter)
{
    for (int take = 0; take < 3; ++take)
    {
        looper.Set(kRecord, 1.0);
        looper.Run(1024, 1024, [](long long, int) { return 0.5; });
        looper.Set(kRecord, 0.0);
    }
    ASSERT_EQ(Plug().TrackAt(0).ActiveLayers(), 3);
    ASSERT_EQ(Plug().FocusLayer(0), 3);
    Plug().SetParameterFromMidi(kLayerPrev, 1.0);
    EXPECT_EQ(Plug().FocusLayer(0), 2);
    Plug().SetParameterFromMidi(kLayerPrev, 0.0);
    Plug().SetParameterFromMidi(kLayerDown, 1.0);
    EXPECT_EQ(Plug().FocusLayer(0), 1);
}
} // namespace
