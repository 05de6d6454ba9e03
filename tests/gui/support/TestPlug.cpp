/*
 * Sets up the test plug-in's parameters and records each parameter callback's index in call order.
 * Tests can then compare begin and end counts and see what reached the host.
 */
#include "support/TestPlug.h"

TestPlug::TestPlug()
    : IPlugBase(kHostParams, "2-2", 1, "Test", "", "Test", 0x10000, FourCharCode("test"),
                FourCharCode("test"), 0, false, false, false)
{
    // The default 5.0 is the "5.0" the text entry shows when it opens on the knob.
    GetParam(kGain)->DefineDouble("Gain", 5.0, 0.0, 10.0, 0.1, "dB");
    GetParam(kMode)->DefineEnum("Mode", 0, 3);
    GetParam(kMode)->AddValueText(0, "a");
    GetParam(kMode)->AddValueText(1, "b");
    GetParam(kMode)->AddValueText(2, "c");
    GetParam(kSwitch)->DefineBool("Switch", false);
    // It is appended after the kHostParams host parameters, so its index is kEditorOnly, 3.
    AppendParameter()->DefineBool("View", false);
}

void TestPlug::ParameterChanged(int index)
{
    mChanged.push_back(index);
}

void TestPlug::BeginParameterEdit(int index)
{
    mBegun.push_back(index);
}

// Only the index is kept; the normalized value is ignored.
void TestPlug::InformHostOfParameterChange(int index, double /*normalized*/)
{
    mInformed.push_back(index);
}

void TestPlug::EndParameterEdit(int index)
{
    mEnded.push_back(index);
}
