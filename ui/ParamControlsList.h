// Which editor controls show which parameter: entry i lists the controls bound to parameter i.
// The registry does not own the controls; the graphics surface does.
#pragma once

#include <memory>
#include <vector>

class IControl;
class IPlugBase;

class ParamControls
{
  public:
    explicit ParamControls(int param) : mParam(param) {}
    virtual ~ParamControls() = default;

    int Param() const { return mParam; }
    const std::vector<IControl*>& Controls() const { return mControls; }
    void Add(IControl* control) { mControls.push_back(control); }

  private:
    int mParam;
    std::vector<IControl*> mControls;
};

class ParamControlsList
{
  public:
    ParamControlsList() = default;
    ParamControlsList(const ParamControlsList&) = delete;
    ParamControlsList& operator=(const ParamControlsList&) = delete;
    virtual ~ParamControlsList() = default;

    // Negative indexes are not entered.
    void Add(int param, IControl* control);
    // The controls of a parameter, or null when none was bound to it.
    const ParamControls* Find(int param) const;
    // Every control bound to the parameter shows the parameter's current value (no
    // notification).
    void RefreshParamControls(IPlugBase& plug, int param) const;
    // Every control bound to the parameter shows the given normalized value (no notification).
    void SetFromPlug(int param, double normalized) const;

  private:
    std::vector<std::unique_ptr<ParamControls>> mEntries;
};
