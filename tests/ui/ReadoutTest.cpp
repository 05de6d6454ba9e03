// The read-outs that the audio block and the handlers push into the editor: memory and data
// rate, play positions, meters, the take being recorded, the status, and the controls that
// follow parameter changes made elsewhere.
#include "EditorFixture.h"

#include "engine/SampleBlockPool.h"
#include "ui/WaveformDisplay.h"

#include <algorithm>
#include <vector>

namespace
{
// Tests first drive the looper and then read through Editor(), which pulls first, so each check
// sees what the next timer tick would show.
class Readouts : public EditorFixture
{
  protected:
    // Two seconds of blocks: the memory read-out fires once.
    void RunTwoSeconds() { mLooper.Silence(static_cast<int>(2 * kSampleRate) + 512); }
};

TEST_F(Readouts, MemoryInUseAndDataRate)
{
    sovel::SampleBlockPool& pool = Plug().Pool();
    std::vector<sovel::SampleBlock*> taken;
    // The loop takes blocks without returning them until the pool holds 1000 or more. It then
    // returns them all, so the figures checked below come from the pool's total size, not from
    // blocks in use.
    while (pool.TotalBlocks() < 1000)
    {
        taken.push_back(pool.TakeBlock());
    }
    for (sovel::SampleBlock* block : taken)
    {
        pool.ReturnBlock(block);
    }
    // The extra 512 samples carry the run past the two-second mark, so the refresh does not hang
    // on the very last sample.
    RunTwoSeconds();
    EXPECT_STREQ("15.64 Meg", Editor().Memory().MemoryInUse()->GetTextForPlug());
    EXPECT_STREQ("0.67 Meg/Sec", Editor().Memory().DataRate()->GetTextForPlug());

    mLooper.Set(kRecRate, 1.0); // twice the rate, twice the data
    EXPECT_STREQ("1.35 Meg/Sec", Editor().Memory().DataRate()->GetTextForPlug());
}

TEST_F(Readouts, PositionsMoveInStepsAboveOnePercentAndJumpBackAtOnceOnWrap)
{
    // A ten-second loop: one 25 ms position refresh moves it by 0.0025 at most.
    mLooper.Set(kRecLength, 1.0);
    RecordTake(static_cast<int>(10 * kSampleRate));
    const IControl* strip = Editor().Mixer().Strip(0).Progress();
    const IControl* panel = PanelOf(0).Progress();

    double last = strip->GetValue();
    int forwardSteps = 0;
    int wraps = 0;
    // Each iteration moves 512 samples, about 11.6 ms, which is about 0.00116 of the 10 s loop.
    // The position control must hold still until the move passes 0.01. That is why each forward
    // step must land between 0.01 and 0.02.
    for (int block = 0; block < 1000; ++block)
    {
        mLooper.Silence(512);
        Pull();
        const double now = strip->GetValue();
        // The strip and the track panel must show exactly the same position after every pull.
        ASSERT_EQ(now, panel->GetValue()) << "block " << block;
        if (now > last)
        {
            EXPECT_GT(now - last, 0.01) << "block " << block;
            EXPECT_LT(now - last, 0.02) << "block " << block;
            ++forwardSteps;
        }
        else if (now < last)
        {
            // On a wrap the value must drop below 0.01 in one pull, with no steps downward in
            // between.
            EXPECT_LT(now, 0.01) << "block " << block;
            ++wraps;
        }
        last = now;
    }
    // 1000 blocks of 512 are 11.6 s: a bit more than one pass of the loop.
    EXPECT_EQ(1, wraps);
    // One pass of the loop takes between 50 and 100 forward steps of 0.01 to 0.02. Requiring more
    // than 80 rules out steps that often come near 0.02.
    EXPECT_GT(forwardSteps, 80);
}

// A take followed by silence leaves track 0 playing. Its meter must be non-zero and equal in the
// strip, its own panel, and every sliver that shows track 0 in the other panels. The empty track 1
// must read 0, and after a stop track 0 drops to 0 as well.
TEST_F(Readouts, MetersFollowTheTrackEverywhereItIsShownAndDropWhenStopped)
{
    RecordTake(8192);
    mLooper.Silence(8192);
    const double strip = Editor().Mixer().Strip(0).Meter()->GetValue();
    EXPECT_GT(strip, 0.0);
    EXPECT_EQ(strip, PanelOf(0).Meter()->GetValue());
    for (int t = 1; t < 4; ++t)
    {
        TrackPanel& other = PanelOf(t);
        // Only slivers showing track 0 are compared; slivers for other tracks show their own
        // levels.
        for (int i = 0; i < TrackPanel::kSliverCount; ++i)
        {
            if (other.Sliver(i).Track() == 0)
            {
                EXPECT_EQ(strip, other.Sliver(i).Meter()->GetValue()) << "panel " << t;
            }
        }
    }
    EXPECT_EQ(0.0, Editor().Mixer().Strip(1).Meter()->GetValue());

    mLooper.Press(kStop);
    mLooper.Silence(8192);
    EXPECT_EQ(0.0, Editor().Mixer().Strip(0).Meter()->GetValue());
}

// While one second at level 0.5 is being recorded, the recorder shows a take length and a non-zero
// waveform. Moving the armed track from A to B with kRecNext clears both.
TEST_F(Readouts, TheRecorderShowsTheTakeWhileItRunsAndClearsWhenTheArmedTrackChanges)
{
    mLooper.Set(kRecord, 1.0);
    mLooper.Run(static_cast<int>(kSampleRate), 512, [](long long, int) { return 0.5; });
    RecordingPanel& recorder = Editor().Recorder();
    EXPECT_FALSE(Text(recorder.TakeLength()).empty());
    const WaveformDisplay& waveform = *recorder.TakeWaveform();
    EXPECT_TRUE(std::any_of(waveform.Samples(), waveform.Samples() + waveform.Columns(),
                            [](double x) { return x != 0.0; }));
    mLooper.Set(kRecord, 0.0);

    mLooper.Press(kRecNext);
    // The recorder reference was taken earlier, so a pull is needed before the cleared texts and
    // waveform can be seen.
    Pull();
    EXPECT_EQ("", Text(recorder.TakeLength()));
    EXPECT_TRUE(std::all_of(waveform.Samples(), waveform.Samples() + waveform.Columns(),
                            [](double x) { return x == 0.0; }));
    EXPECT_EQ("B", Text(recorder.TrackLetter()));
}

// Turning on replace after a take greys the recorder's blend and length-mode controls and sets the
// status to "Replace". An undo lifts the greying and returns both the record and replace switches
// of the edit panel to 0.
TEST_F(Readouts, AReplaceTakeGreysTheRecordersBlendAndLengthModeUntilUndo)
{
    RecordTake(4096);
    mLooper.Set(kReplace, 1.0);
    EXPECT_TRUE(Editor().Recorder().Blend()->IsGrayed());
    EXPECT_TRUE(Editor().Recorder().LengthMode()->IsGrayed());
    EXPECT_EQ("Replace", Text(Editor().Footer().Status()));

    mLooper.Press(kUndo);
    EXPECT_FALSE(Editor().Recorder().Blend()->IsGrayed());
    EXPECT_FALSE(Editor().Recorder().LengthMode()->IsGrayed());
    EXPECT_EQ(0.0, Editor().Edit().Record()->GetValue());
    EXPECT_EQ(0.0, Editor().Edit().Replace()->GetValue());
}

// A reset returns track C's (index 2) rate and pan to 0.5, and every control bound to that rate
// follows. Clicking C's own restore contact does the same for C alone: track B's rate, set at the
// same time, is left as it was.
TEST_F(Readouts, ResetAndATracksRestoreReturnItsSettingControlsToTheirDefaults)
{
    mLooper.Set(kTrackRateFirst + 2, 0.9);
    mLooper.Set(kTrackPanFirst + 2, 0.1);
    EXPECT_NE(0.5, Plug().GetParam(kTrackRateFirst + 2)->Value());
    mLooper.Press(kReset);
    EXPECT_EQ(0.5, Plug().GetParam(kTrackRateFirst + 2)->Value());
    EXPECT_EQ(0.5, Plug().GetParam(kTrackPanFirst + 2)->Value());
    const ParamControls* rate = Editor().Builder().Registry().Find(kTrackRateFirst + 2);
    ASSERT_NE(nullptr, rate);
    EXPECT_EQ(5u, rate->Controls().size()); // strip, own panel, and a sliver in each other panel
    for (const IControl* control : rate->Controls())
    {
        EXPECT_EQ(0.5, control->GetValue());
    }
    EXPECT_EQ("Restore", Text(Editor().Footer().Status()));

    // Track C's own restore contact in its strip, at (2 * 180 + 136, 88), does the same for C.
    mLooper.Set(kTrackRateFirst + 2, 0.9);
    mLooper.Set(kTrackRateFirst + 1, 0.9);
    // Strips are 180 pixels apart, so C's contact sits at x = 360 + 136 = 496. The extra 7 on each
    // axis puts the click inside the contact at (503, 95) rather than on its corner.
    ClickAt(2 * 180 + 136 + 7, 88 + 7);
    EXPECT_EQ(0.5, Plug().GetParam(kTrackRateFirst + 2)->Value());
    EXPECT_NE(0.5, Plug().GetParam(kTrackRateFirst + 1)->Value());
    for (const IControl* control : rate->Controls())
    {
        EXPECT_EQ(0.5, control->GetValue());
    }
}

// Clicking the play switch while stopped starts playback, sets the switch to 1 and shows "Play".
// Clicking the footer arrow moves the play track from 0 to 1. The arrow's own parameter is back at
// 0 after release, and the play-select buttons follow: the second is on and the first is off.
TEST_F(Readouts, ClickingAControlSetsItsParameterAndRunsItsHandler)
{
    const IControl* play = Editor().Footer().PlaySwitch();
    // Stopping first means the click has to change the play state, so the check proves the click
    // started playback.
    mLooper.Press(kStop);
    Click(play);
    EXPECT_EQ(sovel::PlayState::kPlaying, Plug().PlayState());
    EXPECT_EQ(1.0, play->GetValue());
    EXPECT_EQ("Play", Text(Editor().Footer().Status()));

    // The footer's play-track arrow (a momentary contact): pressed and released.
    ClickAt(676 + 7, 417 + 7);
    EXPECT_EQ(1, Plug().PlayTrack());
    EXPECT_EQ(0.0, Plug().GetParam(kPlayNext)->Value());
    EXPECT_EQ(1.0,
              Editor().Builder().Registry().Find(kPlaySelectFirst + 1)->Controls()[0]->GetValue());
    EXPECT_EQ(0.0, Editor().Builder().Registry().Find(kPlaySelectFirst)->Controls()[0]->GetValue());
}
} // namespace
