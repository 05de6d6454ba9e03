/*
 * A test plug-in on IPlugVST that talks to TestHost::Callback and defines gain, mode, switch and
 * pan when it has at least four parameters. Each overridden hook appends its argument to a public
 * list, and the edit and scale hooks then pass it on to IPlugVST, so the adapter still talks to
 * the host.
 */
#include "tests/support/TestPlug.h"

TestPlug::TestPlug(const TestPlugOptions& options)
    : IPlugVST(TestHost::Callback, options.mParams, options.mChannelIO, options.mPresets,
               "Test Effect", "Test Product", "Test Vendor", 0x10203, FourCharCode("tEst"),
               FourCharCode("tVnd"), 0, options.mDoesMidi, options.mDoesChunks,
               options.mIsInstrument)
{
    // With fewer than four parameters none are defined.
    if (NParams() < 4)
    {
        return;
    }
    GetParam(kGain)->DefineDouble("Gain", 5.0, 0.0, 10.0, 0.1, "dB");
    GetParam(kMode)->DefineEnum("Mode", 0, 3);
    GetParam(kMode)->AddValueText(0, "Slow");
    GetParam(kMode)->AddValueText(1, "Mid");
    GetParam(kMode)->AddValueText(2, "Fast");
    GetParam(kSwitch)->DefineBool("Switch", false);
    GetParam(kPan)->DefineDouble("Pan", 0.0, -1.0, 1.0, 0.1);
    // The view switch is appended only when exactly four parameters exist, so it follows the four
    // host parameters.
    if (options.mEditorOnly && NParams() == kEditorOnly)
    {
        AppendParameter()->DefineBool("View", false);
    }
}

void TestPlug::ParameterChanged(int index)
{
    mChanged.push_back(index);
}

void TestPlug::ProcessMidiMessage(const IMidiMessage& message) noexcept
{
    mMidiIn.push_back(message);
}

void TestPlug::BeginParameterEdit(int index)
{
    mBegun.push_back(index);
    IPlugVST::BeginParameterEdit(index);
}

void TestPlug::InformHostOfParameterChange(int index, double normalized)
{
    mInformed.push_back(index);
    IPlugVST::InformHostOfParameterChange(index, normalized);
}

void TestPlug::EndParameterEdit(int index)
{
    mEnded.push_back(index);
    IPlugVST::EndParameterEdit(index);
}

void TestPlug::EditorScaleChosen(int percent)
{
    mScalesChosen.push_back(percent);
    IPlugVST::EditorScaleChosen(percent);
}

intptr_t TestPlug::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    // Goes through the effect record's dispatcher, the way a host calls.
    return GetAEffect()->dispatcher(GetAEffect(), opcode, index, value, ptr, opt);
}

void TestPlug::SetValues(const std::vector<double>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
    {
        // Value i goes to parameter i, clamped to its range.
        GetParam(static_cast<int>(i))->SetClamped(values[i]);
    }
}

std::vector<double> TestPlug::Values() const
{
    std::vector<double> values;
    for (int i = 0; i < NParams(); ++i)
    {
        values.push_back(GetParam(i)->Value());
    }
    return values;
}
