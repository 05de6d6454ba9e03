// The memory read-out: sample memory in use and what recording costs per second.
#pragma once

#include "ui/GuiPanel.h"

class GuiBuilder;
class ITextControl;

class MemoryPanel : public GuiPanel
{
  public:
    explicit MemoryPanel(GuiBuilder& builder);

    void ShowMemoryInUse(const char* text) noexcept;
    void ShowDataRate(const char* text) noexcept;

    ITextControl* MemoryInUse() const { return mMemoryInUse; }
    ITextControl* DataRate() const { return mDataRate; }

  private:
    ITextControl* mMemoryInUse = nullptr;
    ITextControl* mDataRate = nullptr;
};
