#include "EngineTestHelpers.h"

#include <cctype>

namespace sovel
{
namespace
{

using test::LoadSamples;
using test::Render;
using test::SameBits;
using test::Staircase;

struct JumpCase
{
    const char* name;
    int direction;
    double rate;
    int multiply;
    double jump; // output samples; beyond a period for some rows
};

class JumpAhead : public ::testing::TestWithParam<JumpCase>
{
  protected:
    void SetUp() override
    {
        for (LoopChannel* c : {&played, &jumped})
        {
            c->SetPool(&pool);
            LoadSamples(*c, Staircase(kLength));
            c->SetDirection(GetParam().direction);
            c->SetRate(GetParam().rate);
            c->SetMultiplyCount(GetParam().multiply);
            Render(*c, 37); // start from inside a cycle
        }
    }

    static constexpr int kLength = 100;
    SampleBlockPool pool;
    LoopChannel played;
    LoopChannel jumped;
};

TEST_P(JumpAhead, LeavesTheHeadWherePlayingWould)
{
    const JumpCase& c = GetParam();
    Render(played, static_cast<int>(c.jump));
    jumped.JumpAhead(c.jump);
    EXPECT_NEAR(jumped.PlayPosition(), played.PlayPosition(), 1e-9) << c.name;
    EXPECT_EQ(jumped.Reverse(), played.Reverse()) << c.name;
    EXPECT_EQ(jumped.CycleCounter(), played.CycleCounter()) << c.name;
    // At rate 1 every position is whole and both heads read the same samples from then on.
    // At other rates playing adds the rate up sample by sample while the jump multiplies, so
    // the heads may differ in the last bits and a tap may land one sample over.
    if (c.rate == 1.0)
    {
        EXPECT_TRUE(SameBits(Render(jumped, 300), Render(played, 300))) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Engine, JumpAhead,
    ::testing::Values(JumpCase{"forward within a cycle", kDirectionForward, 1.0, 1, 40},
                      JumpCase{"forward over many passes", kDirectionForward, 1.0, 1, 123457},
                      JumpCase{"multiplied pass", kDirectionForward, 1.0, 3, 98765},
                      JumpCase{"reverse", kDirectionReverse, 1.0, 2, 54321},
                      JumpCase{"ping-pong", kDirectionPingPong, 1.0, 1, 77777},
                      JumpCase{"ping-pong multiplied", kDirectionPingPong, 1.0, 2, 4321},
                      JumpCase{"slow rate", kDirectionForward, 0.75, 1, 1001},
                      JumpCase{"fast reverse", kDirectionReverse, 1.5, 1, 999}),
    [](const auto& row)
    {
        std::string name = row.param.name;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(JumpAheadBack, ANegativeJumpUndoesAForwardOne)
{
    SampleBlockPool pool;
    LoopChannel c;
    c.SetPool(&pool);
    LoadSamples(c, Staircase(100));
    Render(c, 37);
    const double before = c.PlayPosition();
    c.JumpAhead(12345);
    c.JumpAhead(-12345);
    EXPECT_DOUBLE_EQ(c.PlayPosition(), before);
}

} // namespace
} // namespace sovel
