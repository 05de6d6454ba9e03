// A group of editor controls (and nested groups) that are shown, hidden, greyed or refreshed
// from their parameters together. A panel neither owns nor deletes its controls (the graphics
// surface does) or its children (their owner does).
//
// Threading: GUI thread only, like the controls.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

class IControl;
class IGraphics;

class GuiPanel
{
  public:
    GuiPanel() = default;
    GuiPanel(const GuiPanel&) = delete;
    GuiPanel& operator=(const GuiPanel&) = delete;
    virtual ~GuiPanel() = default;

    // Every control bound to a parameter takes that parameter's normalized value from params
    // (indexed by parameter; no notification), then every child panel does the same.
    virtual void UpdateFromParams(std::span<const double> params);
    virtual void GrayOut(bool gray);
    virtual void Hide(bool hide);
    // Draws every control, then every child panel, whatever the dirty state.
    virtual bool DrawAll(IGraphics& graphics);
    virtual bool IsVisible() const { return mVisible; }

    const std::vector<IControl*>& Controls() const { return mControls; }
    const std::vector<GuiPanel*>& Children() const { return mChildren; }

  protected:
    void AddControls(std::initializer_list<IControl*> controls);
    void AddChild(GuiPanel* child) { mChildren.push_back(child); }
    // Marks the panel shown or hidden without touching its controls, for views that show only
    // some of their children.
    void SetVisibleFlag(bool visible) { mVisible = visible; }

  private:
    std::vector<IControl*> mControls;
    std::vector<GuiPanel*> mChildren;
    bool mVisible = true;
};
