/*
 * Turns pointer and key input on an open menu into decisions for its window, and a chosen item
 * into what it means for the menu's purpose. The only state it changes is the hover held in the
 * view: PointerMoved and the arrow keys move it, Return and Release choose, and Press outside or
 * Escape closes.
 */
#include "gui/PopupMenuSession.h"

#include "gui/EditorScale.h"
#include "gui/IGraphics.h"

#include <algorithm>
#include <utility>

using Decision = PopupMenuSession::Decision;
using Choice = PopupMenuSession::Choice;

PopupMenuSession::PopupMenuSession(NativeMenu items, Purpose purpose, IControl* control,
                                   IParameter* param, IPopupMenu* popup)
    : mView(std::move(items)), mPurpose(purpose), mControl(control), mParam(param), mPopup(popup)
{}

Decision PopupMenuSession::PointerMoved(int x, int y)
{
    const int hover = mView.ItemAt(x, y);
    // An unchanged hover gives Ignore, which spares a redraw for every small move inside one item.
    if (hover == mView.Hover())
    {
        return {};
    }
    mView.SetHover(hover);
    return {Decision::Action::Redraw, hover};
}

Decision PopupMenuSession::Press(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mView.Width() || y >= mView.Height())
    {
        return {Decision::Action::Close, -1};
    }
    return {};
}

Decision PopupMenuSession::Release(int x, int y) const
{
    const int chosen = mView.ItemAt(x, y);
    // A release over a separator, title, disabled item or empty space decides nothing.
    if (chosen < 0)
    {
        return {};
    }
    return {Decision::Action::Choose, chosen};
}

Decision PopupMenuSession::Key(EditKey key)
{
    if (key == EditKey::Escape)
    {
        return {Decision::Action::Close, -1};
    }
    if (key == EditKey::Return)
    {
        return mView.Hover() >= 0 ? Decision{Decision::Action::Choose, mView.Hover()} : Decision{};
    }
    if (key != EditKey::Up && key != EditKey::Down)
    {
        return {};
    }
    const int step = key == EditKey::Up ? -1 : 1;
    // Skips items that ItemAt does not report at their own centre, i.e. unchoosable ones. From no
    // hover (-1), Down starts at item 0 and Up finds nothing; at either end the hover stays where
    // it is.
    for (int i = mView.Hover() + step; i >= 0 && i < mView.NItems(); i += step)
    {
        const IRECT& rect = mView.ItemRect(i);
        if (mView.ItemAt(rect.MidX(), rect.MidY()) == i)
        {
            mView.SetHover(i);
            return {Decision::Action::Redraw, i};
        }
    }
    return {};
}

Choice PopupMenuSession::Meaning(int item) const
{
    const int id = mView.Item(item).mId;
    const int tag = mView.Item(item).mTag;
    // The type-value and delegate tags take precedence over the purpose; only items without such a
    // tag fall through to it.
    if (tag == IGraphics::kTypeValueTag)
    {
        return {Choice::Kind::TypeValue, 0};
    }
    if (tag >= 0)
    {
        return {Choice::Kind::DelegateItem, tag};
    }
    switch (mPurpose)
    {
    case Purpose::EditorMenu:
    {
        // An id outside 1 to kChoices.size() yields scale 0 instead of an out-of-range read.
        const bool known = id >= 1 && id <= static_cast<int>(EditorScale::kChoices.size());
        return {Choice::Kind::EditorScale,
                known ? EditorScale::kChoices[static_cast<size_t>(id - 1)] : 0};
    }
    case Purpose::ControlMenu:
        return {Choice::Kind::MenuIndex, id - 1};
    case Purpose::ValueMenu:
        break;
    }
    return {Choice::Kind::ParameterValue, id - 1};
}

IRECT PopupMenuSession::Placement(int pointerX, int pointerY, int width, int height,
                                  int screenWidth, int screenHeight)
{
    // The top-left corner is clamped so the menu stays on screen; e.g. width 200 at pointer x 1800
    // on a 1920 screen moves to x 1720. A menu larger than the screen sits at 0.
    const int x = std::clamp(pointerX, 0, std::max(screenWidth - width, 0));
    const int y = std::clamp(pointerY, 0, std::max(screenHeight - height, 0));
    return IRECT(x, y, x + width, y + height);
}
