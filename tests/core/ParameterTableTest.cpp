// The parameter table as the host sees it, and the handler table behind it.
#include "tests/support/LooperHost.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
// Each test builds its own LooperHost from this stub host, so no plug-in state carries over
// between tests.
class Parameters : public ::testing::Test
{
  protected:
    StubHost mHost;
};

// Sends a text opcode for one parameter index into a zeroed 64-byte buffer and returns what the
// dispatcher wrote; if it writes nothing, the result is an empty string.
std::string HostText(AEffect* effect, int opcode, int index)
{
    char text[64] = {};
    effect->dispatcher(effect, opcode, index, 0, text, 0.0f);
    return text;
}

TEST_F(Parameters, HandlerTableFillsExactlyTheDefinedIndexes)
{
    LooperHost looper(mHost);
    Doravo& plug = looper.Plug();
    // The plug-in holds 147 parameters but tells the host about only 139, so indexes from 139 up
    // exist inside but lie beyond the host's count.
    EXPECT_EQ(plug.NParams(), 147);
    EXPECT_EQ(looper.Effect()->numParams, 139);
    int filled = 0;
    for (int i = 0; i < kParameterCount; ++i)
    {
        // Defined indexes are 0 to 110, 138, and 141 onward; 111 to 137, 139 and 140 have no
        // handler entry.
        const bool defined = i <= 110 || i == 138 || i >= 141;
        const ParamHandlerEntry* entry = plug.HandlerEntry(i);
        // Presence of an entry must match the defined set exactly, in both directions.
        EXPECT_EQ(entry != nullptr, defined) << "index " << i;
        if (entry != nullptr)
        {
            EXPECT_EQ(entry->index, i);
            EXPECT_STREQ(entry->name, plug.GetParam(i)->Name()) << "index " << i;
            ++filled;
        }
        else
        {
            // An index without a handler still has a parameter object, whose name is empty.
            EXPECT_STREQ(plug.GetParam(i)->Name(), "") << "index " << i;
        }
    }
    // Counting the filled entries checks that kDefinedParameterCount agrees with the table.
    EXPECT_EQ(filled, kDefinedParameterCount);
}

struct NameCase
{
    int index;
    const char* name;
    const char* display; // the default value as the host shows it
};

// Prints only the index, so a failing case is reported by its index rather than as raw struct
// bytes.
std::ostream& operator<<(std::ostream& out, const NameCase& c)
{
    return out << c.index;
}

class ParameterNames : public Parameters, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(ParameterNames, HostSeesNameAndDefaultText)
{
    const NameCase& c = GetParam();
    LooperHost looper(mHost);
    EXPECT_EQ(HostText(looper.Effect(), effGetParamName, c.index), c.name);
    EXPECT_EQ(HostText(looper.Effect(), effGetParamDisplay, c.index), c.display) << c.name;
    // No parameter has a unit label; each case expects an empty string.
    EXPECT_EQ(HostText(looper.Effect(), effGetParamLabel, c.index), "") << c.name;
}

// Case 137 is an undefined index: the host sees an empty name and "0". Test names come from the
// index, so each index may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterNames,
    ::testing::Values(NameCase{0, "Wet", "0.71"}, NameCase{2, "Dry_Out", "bus 1"},
                      NameCase{4, "Play", "Stop"}, NameCase{5, "Pause", "Unpause"},
                      NameCase{6, "Stop", "off"}, NameCase{9, "G_Sovel", "0"},
                      NameCase{13, "FocSync", "Focus Sync"}, NameCase{14, "Record", "0"},
                      NameCase{18, "RecDir", "Fwd"}, NameCase{21, "RecLength", "Match Track"},
                      NameCase{22, "RecAPlay", "On"}, NameCase{26, "Rec_A", "Arm"},
                      NameCase{29, "Rec_D", "Disarm"}, NameCase{41, "T4_Start", "Play"},
                      NameCase{57, "T4_Out", "bus 1"}, NameCase{61, "T4_Rate", "0.50"},
                      NameCase{73, "T4_Level", "0.71"}, NameCase{89, "T4_Pan", "0.50"},
                      NameCase{91, "LyrDir", "Fwd"}, NameCase{99, "LayerPrv", "0"},
                      NameCase{103, "Play_A", "on"}, NameCase{106, "Play_D", "off"},
                      NameCase{107, "SeamFade", "Off"}, NameCase{108, "LoopSave", "With project"},
                      NameCase{109, "Quantize", "Off"}, NameCase{110, "HostPos", "off"},
                      NameCase{137, "", "0"}, NameCase{138, "Panic", "off"}),
    [](const auto& param) { return std::to_string(param.param.index); });

TEST_F(Parameters, OnlyPlayAAndTracksViewStartOn)
{
    LooperHost looper(mHost);
    for (int i = 0; i < kParameterCount; ++i)
    {
        const ParamHandlerEntry* entry = looper.Plug().HandlerEntry(i);
        if (entry != nullptr && entry->kind == ParamKind::OnOff)
        {
            // Of all on/off switches, only kPlaySelectFirst and kTracksView default to 1.
            EXPECT_EQ(looper.Value(i), i == kPlaySelectFirst || i == kTracksView ? 1.0 : 0.0)
                << entry->name;
        }
    }
}

TEST_F(Parameters, HostValuesSnapOnlyForSwitchesAndChoices)
{
    LooperHost looper(mHost);
    AEffect* effect = looper.Effect();
    effect->setParameter(effect, kDryOut, 0.6f);
    // The stored value is the choice index 2, while the status text counts buses from 1, giving
    // "bus 3".
    EXPECT_EQ(looper.Value(kDryOut), 2.0);
    EXPECT_STREQ(looper.Plug().StatusText(), "bus 3");
    // Three choices at 0, 0.5 and 1: values between snap to the nearest.
    effect->setParameter(effect, kQuantize, 0.5f);
    EXPECT_EQ(looper.Plug().Quantize(), GridUnit::kBeat);
    // 0.2 lies nearer 0 than 0.5, so it snaps to Off; 0.7 lies nearer 0.5 than 1, so it snaps to
    // Beat.
    effect->setParameter(effect, kQuantize, 0.2f);
    EXPECT_EQ(looper.Plug().Quantize(), GridUnit::kOff);
    effect->setParameter(effect, kQuantize, 0.7f);
    EXPECT_EQ(looper.Plug().Quantize(), GridUnit::kBeat);
    effect->setParameter(effect, kQuantize, 1.0f);
    EXPECT_EQ(looper.Plug().Quantize(), GridUnit::kBar);
    EXPECT_STREQ(looper.Plug().StatusText(), "Quantize Bar");
    effect->setParameter(effect, kHostSync, 0.5f);
    EXPECT_TRUE(looper.Plug().HostSync());
    // A momentary button at 0.5 is not pressed: no recording starts.
    effect->setParameter(effect, kRecord, 0.5f);
    EXPECT_EQ(looper.Value(kRecord), 0.5);
    EXPECT_FALSE(looper.Plug().IsRecording());
    effect->setParameter(effect, kGlobalFeedback, 1.0f);
    // Feedback is continuous rather than a choice: full scale maps to 6.0 with no snapping.
    EXPECT_EQ(looper.Value(kGlobalFeedback), 6.0);
}

TEST_F(Parameters, SettingsKnowOnlyThePresetFolder)
{
    LooperHost looper(mHost);
    const SettingEntry* folder = looper.Plug().Settings().Find("PresetFolder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->value, ""); // no settings file beside this test program
    // Setting names match case-sensitively, so the lowercase name is not found.
    EXPECT_EQ(looper.Plug().Settings().Find("presetfolder"), nullptr);
}

TEST_F(Parameters, SeamFadeShowsMillisecondsAndOffAtZero)
{
    LooperHost looper(mHost);
    const IParameter* param = looper.Plug().GetParam(kSeamFade);
    char text[IParameter::kFormatBufferSize];
    const std::pair<double, const char*> cases[] = {
        {0.0, "Off"}, {0.5, "0.5 ms"}, {3.0, "3.0 ms"}, {20.0, "20.0 ms"}};
    for (const auto& [ms, expected] : cases)
    {
        // Values are in milliseconds: zero shows "Off", anything else one decimal and "ms".
        param->FormatValue(ms, false, text);
        EXPECT_STREQ(text, expected) << ms << " ms";
    }
    param->FormatValue(0.25, true, text); // normalized: linear in milliseconds
    // Because the mapping is linear, 0.25 giving 5.0 ms means full scale is 20 ms.
    EXPECT_STREQ(text, "5.0 ms");
    // A fresh instance fades by 3 ms (the test host turns fades off after opening).
    EXPECT_EQ(DefaultValueOf(*looper.Plug().HandlerEntry(kSeamFade)), 3.0);
}

TEST_F(Parameters, UndefinedParameterOnlyStoresItsValue)
{
    LooperHost looper(mHost);
    const std::string status = looper.Plug().StatusText();
    // Index 120 falls in the undefined range 111 to 137: the value is stored, but no handler runs
    // and the status text stays unchanged.
    looper.Effect()->setParameter(looper.Effect(), 120, 1.0f);
    EXPECT_EQ(looper.Value(120), 1.0);
    EXPECT_EQ(looper.Plug().StatusText(), status);
}
} // namespace
