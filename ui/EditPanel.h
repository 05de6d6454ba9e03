// The edit buttons: record, replace, undo/redo, undo all/redo all, multiply/divide.
#pragma once

#include "ui/GuiPanel.h"

class GuiBuilder;

class EditPanel : public GuiPanel
{
  public:
    explicit EditPanel(GuiBuilder& builder);

    IControl* Record() const { return mRecord; }
    IControl* Replace() const { return mReplace; }

  private:
    IControl* mRecord = nullptr;
    IControl* mReplace = nullptr;
};
