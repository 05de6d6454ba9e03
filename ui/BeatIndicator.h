// The host's beat while quantizing: one cell per beat of a four-beat row, the current one lit
// (the bar's first beat brighter) and its number beside; dark while the plug-in publishes 0.
// The audio block publishes the beat in an atomic; this control reads it when the editor's
// timer scans for dirty controls, so nothing on the audio side touches it.
#pragma once

#include "gui/IControl.h"
#include "gui/IText.h"

#include <atomic>

class BeatIndicator : public IControl
{
  public:
    static constexpr int kCells = 4;

    BeatIndicator(IPlugBase* plug, const IRECT& rect, const IText& text);

    // The published beat (1-based, 0 = none); null shows nothing.
    void SetSource(const std::atomic<int>* beat) { mSource = beat; }
    bool IsDirty() override;
    bool Draw(IGraphics* graphics) override;

  private:
    int Published() const;

    const std::atomic<int>* mSource = nullptr;
    int mShown = -1;
    IText mText;
};
