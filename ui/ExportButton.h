// "EXPORT WAV": asks for a folder and has the plug-in write its loops there as WAV files. The
// dialog and the export run on a thread of the button's own, so that neither holds up the
// editor or anything it locks; the result is shown in a message box. Destroying the button
// waits for a running export.
#pragma once

#include "gui/ITextControl.h"

#include <atomic>
#include <thread>

class ExportButton : public ITextControl
{
  public:
    ExportButton(IPlugBase* plug, const IRECT& rect, const IText& text);
    ~ExportButton() override;

    void OnMouseDown(int x, int y, const IMouseMod& mod) override;

  private:
    void Export();

    std::thread mWorker;
    std::atomic<bool> mBusy{false};
};
