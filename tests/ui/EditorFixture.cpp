/*
 * Checks recursively that a panel, its controls and its child panels all match one visibility, and
 * reports the first panel flag or control that does not.
 */
#include "EditorFixture.h"

::testing::AssertionResult WhollyShown(const GuiPanel& panel, bool shown)
{
    if (panel.IsVisible() != shown)
    {
        return ::testing::AssertionFailure() << "panel visible flag is " << panel.IsVisible();
    }
    for (const IControl* control : panel.Controls())
    {
        // An IsHidden equal to shown means the control is out of step: hidden where shown was
        // wanted, or shown where hidden was.
        if (control->IsHidden() == shown)
        {
            const IRECT& r = control->GetRECT();
            return ::testing::AssertionFailure() << "control at " << r.mLeft << "," << r.mTop
                                                 << (shown ? " is hidden" : " is shown");
        }
    }
    // Child panels are checked depth-first, and the first failing child ends the walk with its own
    // message passed up unchanged.
    for (const GuiPanel* child : panel.Children())
    {
        ::testing::AssertionResult result = WhollyShown(*child, shown);
        if (!result)
        {
            return result;
        }
    }
    return ::testing::AssertionSuccess();
}
