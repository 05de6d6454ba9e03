// An editor surface without a window. Its record outlives it, so tests can look after the
// plug-in has deleted the surface.
#pragma once

#include "plugin/IEditorSurface.h"

#include <vector>

// Owned by the test and passed to the surface by reference, so pushes, counts, the parent window
// and deletion stay readable after the plug-in frees the surface.
struct SurfaceRecord
{
    struct Push
    {
        int mIndex;
        double mValue;
        bool mNormalized;
    };
    std::vector<Push> mPushes;
    int mPrepDraws = 0;
    int mIdles = 0;
    void* mParent = nullptr;
    bool mDeleted = false;
};

class FakeSurface : public IEditorSurface
{
  public:
    explicit FakeSurface(SurfaceRecord& record, bool canOpen = true)
        : mRecord(record), mCanOpen(canOpen)
    {}
    ~FakeSurface() override { mRecord.mDeleted = true; }

    // Each value the plug-in pushes is kept in arrival order, together with whether it came
    // normalized.
    void SetParameterFromPlug(int index, double value, bool normalized) override
    {
        mRecord.mPushes.push_back({index, value, normalized});
    }
    void PrepDraw() override { ++mRecord.mPrepDraws; }
    int Width() const override { return 720; }
    int Height() const override { return 650; }
    // The parent is recorded even when opening is refused; the surface itself serves as the window
    // handle, and null is returned when canOpen is false.
    void* OpenWindow(void* parentWindow) override
    {
        mRecord.mParent = parentWindow;
        mOpen = mCanOpen;
        return mOpen ? this : nullptr;
    }
    void CloseWindow() override { mOpen = false; }
    bool WindowIsOpen() const override { return mOpen; }
    void Idle() override { ++mRecord.mIdles; }

  private:
    SurfaceRecord& mRecord;
    bool mCanOpen;
    bool mOpen = false;
};
