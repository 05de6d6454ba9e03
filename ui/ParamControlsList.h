// Which editor controls show which parameter: entry i lists the controls bound to parameter i.
// The registry does not own the controls; the graphics surface does. Built with the editor and
// fixed from then on, so any thread may look a parameter up; only the GUI thread touches the
// controls it lists.
#pragma once

#include <memory>
#include <vector>

class IControl;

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

  private:
    std::vector<std::unique_ptr<ParamControls>> mEntries;
};
