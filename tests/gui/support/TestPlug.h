// A small plug-in for GUI tests: three host parameters (a double 0..10 step 0.1, an enum of
// three choices, a bool) and one editor-only parameter after them. It records what reaches the
// host and what gets dispatched.
#pragma once

#include "plugin/IPlugBase.h"

#include <vector>

class TestPlug : public IPlugBase
{
  public:
    static constexpr int kGain = 0;
    static constexpr int kMode = 1;
    static constexpr int kSwitch = 2;
    static constexpr int kEditorOnly = 3;
    static constexpr int kHostParams = 3;

    TestPlug();

    void ParameterChanged(int index) override;
    void BeginParameterEdit(int index) override;
    void InformHostOfParameterChange(int index, double normalized) override;
    void EndParameterEdit(int index) override;
    void EditorScaleChosen(int percent) override { mScalesChosen.push_back(percent); }

    std::vector<int> mChanged;
    std::vector<int> mBegun;
    std::vector<int> mInformed;
    std::vector<int> mEnded;
    std::vector<int> mScalesChosen;
};
