/*
 * The editor surface's shared logic: it owns the controls, routes events to them and draws them.
 * Controls sit in a vector of unique_ptr whose index is both the z-order and the control's
 * identity, so a capture index must follow any insertion or clearing. Parameter values flow from
 * the plug-in side into mPublished, under the plug-in lock, each tagged with a rising sequence
 * number. PullFromPlug copies whatever is newer than the last pull into mPulled, then applies it
 * to the controls with the lock released, in publishing order and interleaved with the
 * DisplaySource's items. The redraw cycle is IsDirty, which gathers the area to repaint, followed
 * by Draw, which paints that area and cleans the controls.
 */
#include "gui/IGraphics.h"

#include "gui/DisplaySource.h"
#include "gui/GuiParameterLink.h"
#include "gui/IBitmapControl.h"
#include "plugin/IParameter.h"
#include "plugin/IPlugBase.h"

#include <algorithm>

IGraphics::IGraphics(IPlugBase* plug, int width, int height, int frameRate)
    : mPlug(plug), mWidth(width), mHeight(height),
      mFrameRate(frameRate > 0 ? frameRate : kDefaultFrameRate), mDrawRECT(0, 0, width, height)
{
    const size_t params = plug ? static_cast<size_t>(plug->NParams()) : 0;
    mPublished.resize(params);
    mPulled.resize(params);
    // A pull queues at most one entry per parameter, so reserving here keeps the push_back under
    // the lock from allocating.
    mPendingParams.reserve(params);
}

IGraphics::~IGraphics()
{
    ClearControls();
}

void IGraphics::ClearControls()
{
    // These point at controls about to be destroyed, so they are cleared first.
    mEdControl = nullptr;
    mEdParam = nullptr;
    mControls.clear();
}

void IGraphics::Resize(int width, int height)
{
    mWidth = width;
    mHeight = height;
    // Control indexes are about to become invalid, so the capture and the last mouse position are
    // dropped.
    mMouseCapture = -1;
    mMouseX = -1;
    mMouseY = -1;
    ClearControls();
    if (mPlug)
    {
        mPlug->GraphicsResized();
    }
}

bool IGraphics::WindowIsOpen() const
{
    return false;
}

int IGraphics::ReservedHook()
{
    return 0;
}

void IGraphics::AttachBackground(int id, const char* fileName)
{
    const IBitmap bitmap = LoadIBitmap(id, fileName, 1);
    auto control =
        std::make_unique<IBitmapControl>(mPlug, IRECT(0, 0, mWidth, mHeight), -1, bitmap);
    mControls.insert(mControls.begin(), std::move(control));
    if (mMouseCapture >= 0)
    {
        // Inserting at index 0 shifts every control up by one, so a capture of 2 becomes 3 and
        // still names the same control.
        ++mMouseCapture;
    }
}

void IGraphics::DrawVerticalLine(const IColor& color, int xi, int yLo, int yHi)
{
    // Clobber copies the colour as it is, ignoring its alpha.
    const IChannelBlend clobber(IChannelBlend::kBlendClobber);
    DrawLine(color, static_cast<float>(xi), static_cast<float>(yLo), static_cast<float>(xi),
             static_cast<float>(yHi), &clobber);
}

void IGraphics::DrawHorizontalLine(const IColor& color, int yi, int xLo, int xHi)
{
    const IChannelBlend clobber(IChannelBlend::kBlendClobber);
    DrawLine(color, static_cast<float>(xLo), static_cast<float>(yi), static_cast<float>(xHi),
             static_cast<float>(yi), &clobber);
}

int IGraphics::AttachControl(IControl* control)
{
    mControls.emplace_back(control);
    return NControls() - 1;
}

IControl* IGraphics::GetControl(int index) const
{
    if (index < 0 || index >= NControls())
    {
        return nullptr;
    }
    return mControls[static_cast<size_t>(index)].get();
}

void IGraphics::SetParameterFromPlug(int paramIdx, double value, bool normalized)
{
    if (!normalized)
    {
        const IParameter* param = mPlug ? mPlug->GetParam(paramIdx) : nullptr;
        if (!param)
        {
            return;
        }
        // An un-normalized value needs its parameter; an unknown index is dropped here.
        value = param->Normalize(value);
    }
    if (paramIdx < 0)
    {
        return;
    }
    const auto slot = static_cast<size_t>(paramIdx);
    // Not attached yet: the surface is resized to fit the index, and the value is applied at once.
    // Its seq stays unchanged, so a later pull does not apply it again.
    if (mPlug == nullptr || mPlug->GetGraphics() != this)
    {
        // Not reachable from another thread yet: sizing and applying at once are safe.
        if (slot >= mPublished.size())
        {
            mPublished.resize(slot + 1);
            mPulled.resize(slot + 1);
            mPendingParams.reserve(slot + 1);
        }
        mPublished[slot].value = value;
        ApplyParamToControls(paramIdx, value);
        return;
    }
    if (slot < mPublished.size())
    {
        // Attached: the value waits for the next pull, e.g. three publishes in a row carry seq 1,
        // 2 and 3. An index beyond the sizing is ignored.
        mPublished[slot] = {value, NextDisplaySeq()};
    }
}

uint64_t IGraphics::NextDisplaySeq()
{
    ++mPublishSeq;
    // Relaxed is enough: this is only a hint for skipping a pull, and the data is read under the
    // lock.
    mLatestSeq.store(mPublishSeq, std::memory_order_relaxed);
    return mPublishSeq;
}

double IGraphics::ShownValue(int paramIdx) const
{
    const auto slot = static_cast<size_t>(paramIdx);
    return paramIdx >= 0 && slot < mPublished.size() ? mPublished[slot].value : 0.0;
}

void IGraphics::NoteValueFromGUI(int paramIdx, double normalized)
{
    const auto slot = static_cast<size_t>(paramIdx);
    if (paramIdx >= 0 && slot < mPublished.size())
    {
        mPublished[slot].value = normalized;
    }
}

bool IGraphics::PullFromPlug(bool wait)
{
    // A lock-free check: when nothing new has been published since the last pull, the pull is
    // skipped.
    if (mPlug == nullptr || mLatestSeq.load(std::memory_order_relaxed) == mPulledSeq)
    {
        return true;
    }
    {
        std::unique_lock<std::recursive_mutex> lock(mPlug->Mutex(), std::defer_lock);
        if (wait)
        {
            lock.lock();
        }
        else if (!lock.try_lock())
        {
            // Busy lock: returns with nothing copied, so the same items are still newer next time.
            return false;
        }
        mPendingParams.clear();
        for (size_t i = 0; i < mPublished.size(); ++i)
        {
            // Only entries published since the last pull, e.g. with mPulledSeq 5, the entries with
            // seq 6 and 7 but not the one with seq 3.
            if (mPublished[i].seq > mPulledSeq)
            {
                mPulled[i] = mPublished[i];
                mPendingParams.push_back(static_cast<int>(i));
            }
        }
        if (mDisplaySource)
        {
            mDisplaySource->CopyFromPlug();
        }
        // Read under the lock, so the next pull starts exactly after what was copied here.
        mPulledSeq = mPublishSeq;
    }
    auto seqOf = [this](int index) { return mPulled[static_cast<size_t>(index)].seq; };
    // Sorts by seq so the values are applied in the order they were published, e.g. seq 7 then 6
    // becomes 6 then 7.
    std::sort(mPendingParams.begin(), mPendingParams.end(),
              [&](int a, int b) { return seqOf(a) < seqOf(b); });
    mNextPending = 0;
    if (mDisplaySource)
    {
        // The source may call ApplyPulledParams with an item's seq, so the parameter values
        // published before that item come first.
        mDisplaySource->ApplyToControls(*this);
    }
    // Applies whatever the display source left unapplied.
    ApplyPulledParams(UINT64_MAX);
    return true;
}

void IGraphics::ApplyPulledParams(uint64_t beforeSeq)
{
    while (mNextPending < mPendingParams.size())
    {
        const int index = mPendingParams[mNextPending];
        const PublishedParam& entry = mPulled[static_cast<size_t>(index)];
        // Stops at the first value not published before beforeSeq. mNextPending keeps the
        // position, so the next call resumes there, e.g. seqs 6 and 7 with beforeSeq 7 apply only
        // 6.
        if (entry.seq >= beforeSeq)
        {
            return;
        }
        ApplyParamToControls(index, entry.value);
        ++mNextPending;
    }
}

void IGraphics::ApplyParamToControls(int paramIdx, double normalized)
{
    for (const auto& control : mControls)
    {
        if (control->ParamIdx() == paramIdx)
        {
            // Every control bound to the parameter takes the value; SetValueFromPlug never sends
            // it back.
            control->SetValueFromPlug(normalized);
        }
    }
}

void IGraphics::SetAllControlsDirty()
{
    for (const auto& control : mControls)
    {
        // false marks the controls for redraw without sending any value to a parameter.
        control->SetDirty(false);
    }
}

int IGraphics::GetMouseControlIdx(int x, int y) const
{
    if (mMouseCapture >= 0)
    {
        // While a control is captured, it gets every event wherever the pointer is.
        return mMouseCapture;
    }
    // Searched from the top, so the topmost control wins where controls overlap.
    for (int i = NControls() - 1; i >= 0; --i)
    {
        IControl* control = mControls[static_cast<size_t>(i)].get();
        if (!control->IsHidden() && !control->IsGrayed() && control->IsHit(x, y))
        {
            return i;
        }
    }
    return -1;
}

void IGraphics::OnMouseDown(int x, int y, const IMouseMod& mod)
{
    // Drops any leftover capture, so the lookup below finds the control that is under the pointer
    // now.
    mMouseCapture = -1;
    mMouseX = -1;
    mMouseY = -1;
    const int index = GetMouseControlIdx(x, y);
    if (index < 0)
    {
        return;
    }
    PressControl(index, x, y, mod);
}

void IGraphics::PressControl(int index, int x, int y, const IMouseMod& mod)
{
    IControl* control = GetControl(index);
    mMouseCapture = index;
    mMouseX = x;
    mMouseY = y;
    mRightButtonDown = mod.mRight;
    // The gesture opens before the first value change, so the host records all of it.
    if (control->ParamIdx() >= 0 && mPlug)
    {
        // Opens the parameter's edit gesture; OnMouseUp closes it.
        BeginGUIParameterEdit(*mPlug, control->ParamIdx());
    }
    control->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(int x, int y, const IMouseMod& mod)
{
    // The lookup runs before the capture is cleared, so the captured control gets the release even
    // outside its rectangle.
    const int index = GetMouseControlIdx(x, y);
    mMouseCapture = -1;
    mRightButtonDown = false;
    IControl* control = GetControl(index);
    if (!control)
    {
        return;
    }
    control->OnMouseUp(x, y, mod);
    if (control->ParamIdx() >= 0 && mPlug)
    {
        // Closed after the control's OnMouseUp, so a value set on release still falls inside the
        // gesture.
        EndGUIParameterEdit(*mPlug, control->ParamIdx());
    }
}

void IGraphics::OnMouseDrag(int x, int y, const IMouseMod& mod)
{
    IControl* control = GetControl(mMouseCapture);
    if (!control || (x == mMouseX && y == mMouseY))
    {
        return;
    }
    // The deltas are taken from the last event, e.g. (10,10) to (13,8) gives dx 3 and dy -2.
    const int dx = x - mMouseX;
    const int dy = y - mMouseY;
    mMouseX = x;
    mMouseY = y;
    control->OnMouseDrag(x, y, dx, dy, mod);
}

bool IGraphics::OnMouseDblClick(int x, int y, const IMouseMod& mod)
{
    const int index = GetMouseControlIdx(x, y);
    IControl* control = GetControl(index);
    if (!control)
    {
        return false;
    }
    if (control->MouseDblAsSingleClick())
    {
        // A click in all but name: captured, and its gesture opened like OnMouseDown's, so
        // the coming button release closes it.
        PressControl(index, x, y, mod);
        return true;
    }
    control->OnMouseDblClick(x, y, mod);
    // false: the control took this as an ordinary double click.
    return false;
}

void IGraphics::OnMouseWheel(int x, int y, const IMouseMod& mod, int d)
{
    if (IControl* control = GetControl(GetMouseControlIdx(x, y)))
    {
        control->OnMouseWheel(x, y, mod, d);
    }
}

void IGraphics::OnKeyDown(int x, int y, int key)
{
    if (IControl* control = GetControl(GetMouseControlIdx(x, y)))
    {
        control->OnKeyDown(x, y, key);
    }
}

bool IGraphics::IsDirty(IRECT& rect)
{
    bool dirty = false;
    for (const auto& control : mControls)
    {
        // Observers hear of changes on every scan, whether or not the control is dirty.
        control->NotifyObservers();
        if (control->IsDirty())
        {
            // Grows the rectangle the caller passed in, so it can already hold an area to repaint.
            rect = rect.Union(control->GetRECT());
            dirty = true;
        }
    }
    return dirty;
}

bool IGraphics::Draw(const IRECT& rect)
{
    if (mControls.empty())
    {
        return true;
    }
    mDrawRECT = rect;
    for (const auto& control : mControls)
    {
        if (!control->IsHidden() && control->GetRECT().Intersects(rect))
        {
            // Index order: later controls paint over earlier ones, clipped by mDrawRECT.
            control->Draw(this);
        }
    }
    for (const auto& control : mControls)
    {
        // Every control is cleaned, hidden or outside rect too, so a change in an undrawn control
        // is not repainted later.
        control->SetClean();
    }
    mDrawRECT = IRECT(0, 0, mWidth, mHeight);
    return DrawScreen(rect);
}
