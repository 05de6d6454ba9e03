// SetParameterFromMidi is open to any caller, not only to the 7-bit values of the MIDI input:
// whatever it is given, a parameter only ever receives a finite value in its range.
#include "core/Doravo.h"
#include "core/EffectFactory.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
std::vector<int> gAutomated;

intptr_t Host(AEffect*, int32_t opcode, int32_t index, intptr_t, void*, float)
{
    if (opcode == audioMasterAutomate)
    {
        gAutomated.push_back(index);
    }
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

class SetParameterFromMidi : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        effect = CreateEffect(&Host);
        ASSERT_NE(effect, nullptr);
        effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
        gAutomated.clear();
    }
    void TearDown() override
    {
        if (effect != nullptr)
        {
            effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        }
    }
    Doravo& Plug() { return *static_cast<Doravo*>(effect->object); }
    double Value(int index) { return Plug().GetParam(index)->Value(); }

    AEffect* effect = nullptr;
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
    EXPECT_TRUE(gAutomated.empty());
}

TEST_F(SetParameterFromMidi, RunsTheHandlerOnceAndTellsTheHostEveryTime)
{
    Plug().SetParameterFromMidi(kRecord, 1.0);
    EXPECT_TRUE(Plug().IsRecording());
    Plug().SetParameterFromMidi(kRecord, 1.0);
    EXPECT_TRUE(Plug().IsRecording()) << "an unchanged value runs no handler";
    Plug().SetParameterFromMidi(kRecord, 0.0);
    EXPECT_FALSE(Plug().IsRecording());
    EXPECT_EQ(gAutomated, (std::vector<int>{kRecord, kRecord, kRecord}));
}
} // namespace
