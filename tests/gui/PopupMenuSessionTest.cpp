/*
 * Tests PopupMenuSession, which turns keys, pointer moves, presses and releases over a NativeMenu
 * and its view into a Decision. It then maps a chosen item to a Choice according to the purpose
 * the menu was opened for. It also covers the editor size and parameter value menu builders, and
 * Placement, which keeps the menu rectangle on the screen. The sessions here get null for the
 * three trailing constructor arguments, so only the menu logic runs.
 */
#include "gui/PopupMenuSession.h"
#include "gui/EditorScale.h"
#include "gui/IGraphics.h"
#include "plugin/IParameter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Action = PopupMenuSession::Decision::Action;
using Kind = PopupMenuSession::Choice::Kind;

// A title, an item, a separator, a disabled item, then two items in a second column.
NativeMenu Mixed()
{
    // Ids match item indexes, except the title and the separator, which get 0.
    NativeMenu menu(6);
    const char* texts[] = {"Title", "one", "", "off", "three", "four"};
    for (size_t i = 0; i < menu.size(); ++i)
    {
        menu[i].mText = texts[i];
        menu[i].mId = i == 0 || i == 2 ? 0 : static_cast<int>(i);
    }
    menu[0].mDisabled = true;
    menu[2].mSeparator = true;
    menu[3].mDisabled = true;
    menu[5].mColumnBreak = true;
    return menu;
}

PopupMenuSession Open(NativeMenu menu,
                      PopupMenuSession::Purpose purpose = PopupMenuSession::Purpose::ControlMenu)
{
    return PopupMenuSession(std::move(menu), purpose, nullptr, nullptr, nullptr);
}

TEST(PopupMenuSession, ArrowKeysStepOverWhatCannotBeChosenAndStopAtTheEnds)
{
    struct Step
    {
        EditKey key;
        Action action;
        int hover;
    };
    // All rows run against one session, so each row starts from the hover left by the row before.
    // Down from nothing skips the disabled title and lands on 1, and the next Down skips items 2
    // and 3 to reach 4. At either end the key is ignored and the hover stays put. Return chooses
    // the hovered item.
    const Step steps[] = {
        {EditKey::Return, Action::Ignore, -1}, // nothing highlighted yet
        {EditKey::Up, Action::Ignore, -1},     {EditKey::Down, Action::Redraw, 1},
        {EditKey::Down, Action::Redraw, 4}, // over the separator and the disabled item
        {EditKey::Down, Action::Redraw, 5}, // into the next column
        {EditKey::Down, Action::Ignore, 5},    {EditKey::Up, Action::Redraw, 4},
        {EditKey::Up, Action::Redraw, 1},      {EditKey::Up, Action::Ignore, 1},
        {EditKey::Left, Action::Ignore, 1},    {EditKey::Other, Action::Ignore, 1},
        {EditKey::Return, Action::Choose, 1},  {EditKey::Escape, Action::Close, 1},
    };
    PopupMenuSession session = Open(Mixed());
    int i = 0;
    for (const Step& step : steps)
    {
        const PopupMenuSession::Decision decision = session.Key(step.key);
        EXPECT_EQ(decision.action, step.action) << "step " << i;
        EXPECT_EQ(session.View().Hover(), step.hover) << "step " << i;
        if (step.action == Action::Choose)
        {
            EXPECT_EQ(decision.item, step.hover) << "step " << i;
        }
        ++i;
    }
}

TEST(PopupMenuSession, PointerHighlightsReleaseChoosesAndAPressOutsideDismisses)
{
    PopupMenuSession session = Open(Mixed());
    const PopupMenuView& view = session.View();
    auto mid = [&view](int item)
    { return std::pair(view.ItemRect(item).MidX(), view.ItemRect(item).MidY()); };
    const auto [oneX, oneY] = mid(1);
    const auto [offX, offY] = mid(3);
    const auto [fourX, fourY] = mid(5);

    EXPECT_EQ(session.PointerMoved(oneX, oneY).action, Action::Redraw);
    EXPECT_EQ(view.Hover(), 1);
    // Moving within the item already hovered needs no redraw.
    EXPECT_EQ(session.PointerMoved(oneX + 1, oneY).action, Action::Ignore) << "same item";
    EXPECT_EQ(session.PointerMoved(offX, offY).action, Action::Redraw);
    EXPECT_EQ(view.Hover(), -1) << "a disabled item is not highlighted";

    // A press inside the menu decides nothing. A release over a disabled item or outside the view
    // is ignored, and a release over item 5 chooses it.
    EXPECT_EQ(session.Press(oneX, oneY).action, Action::Ignore) << "inside, the release decides";
    EXPECT_EQ(session.Release(offX, offY).action, Action::Ignore);
    const PopupMenuSession::Decision chosen = session.Release(fourX, fourY);
    EXPECT_EQ(chosen.action, Action::Choose);
    EXPECT_EQ(chosen.item, 5);
    EXPECT_EQ(session.Release(-3, oneY).action, Action::Ignore);

    // A press at x = Width or y = Height is already outside, so the view spans 0..Width-1 and
    // 0..Height-1.
    for (const auto& [x, y] : {std::pair(-1, 5), std::pair(5, -1), std::pair(view.Width(), 5),
                               std::pair(5, view.Height())})
    {
        EXPECT_EQ(session.Press(x, y).action, Action::Close) << x << "," << y;
    }
}

TEST(PopupMenuSession, AChoiceMeansWhatTheMenuWasOpenedFor)
{
    NativeMenu menu(4);
    for (size_t i = 0; i < menu.size(); ++i)
    {
        menu[i].mId = static_cast<int>(i) + 1;
        menu[i].mText = "item";
    }
    // A tag overrides the purpose. The type-value tag gives TypeValue, and any other tag, such as
    // 7, gives DelegateItem with the tag as its value.
    menu[2].mTag = IGraphics::kTypeValueTag;
    menu[3].mTag = 7;
    struct Case
    {
        PopupMenuSession::Purpose purpose;
        int item;
        Kind kind;
        int value;
    };
    using Purpose = PopupMenuSession::Purpose;
    // Without a tag, ControlMenu returns the item index and ValueMenu the parameter value at that
    // index. EditorMenu uses the id: item 1 has id 2, which selects kChoices[2 - 1].
    const Case cases[] = {
        {Purpose::ControlMenu, 1, Kind::MenuIndex, 1},
        {Purpose::ValueMenu, 1, Kind::ParameterValue, 1},
        {Purpose::EditorMenu, 1, Kind::EditorScale, EditorScale::kChoices[1]},
        {Purpose::ControlMenu, 2, Kind::TypeValue, 0},
        {Purpose::EditorMenu, 3, Kind::DelegateItem, 7},
        {Purpose::ValueMenu, 3, Kind::DelegateItem, 7},
    };
    for (const Case& c : cases)
    {
        const PopupMenuSession::Choice choice = Open(menu, c.purpose).Meaning(c.item);
        EXPECT_EQ(choice.kind, c.kind) << static_cast<int>(c.purpose) << " item " << c.item;
        EXPECT_EQ(choice.value, c.value) << static_cast<int>(c.purpose) << " item " << c.item;
    }
    NativeMenu unknown(1);
    // An id of kChoices.size() + 1 points one past the last size, so the value is 0.
    unknown[0].mId = static_cast<int>(EditorScale::kChoices.size()) + 1;
    EXPECT_EQ(Open(unknown, Purpose::EditorMenu).Meaning(0).value, 0) << "no such size";
}

TEST(PopupMenuSession, EditorSizeMenuChecksTheCurrentSizeAndChoosesEachSize)
{
    // The menu holds a disabled title followed by one item per size, written as "<percent> %".
    // Only the current size is checked, and item i + 1 means kChoices[i].
    const NativeMenu menu = EditorSizeMenu(EditorScale::kChoices[1]);
    ASSERT_EQ(menu.size(), EditorScale::kChoices.size() + 1);
    EXPECT_TRUE(menu[0].mDisabled) << "the title";
    PopupMenuSession session = Open(menu, PopupMenuSession::Purpose::EditorMenu);
    for (size_t i = 0; i < EditorScale::kChoices.size(); ++i)
    {
        const int item = static_cast<int>(i) + 1;
        EXPECT_EQ(menu[i + 1].mText, std::to_string(EditorScale::kChoices[i]) + " %");
        EXPECT_EQ(menu[i + 1].mChecked, i == 1) << i;
        EXPECT_EQ(session.Meaning(item).value, EditorScale::kChoices[i]) << i;
    }
}

TEST(PopupMenuSession, ValueMenuBreaksColumnsAndChoosesTheValueShown)
{
    IParameter param;
    param.DefineEnum("Shape", 0, 5);
    const char* texts[] = {"sine", "tri", "saw", "square", "noise"};
    for (int v = 0; v < 5; ++v)
    {
        param.AddValueText(v, texts[v]);
    }
    // Value 3 is current and there are 2 items per column, so columns break before values 2 and 4.
    // Each item's meaning is its own value.
    const NativeMenu menu = ParameterValueMenu(param, 3, 2);
    ASSERT_EQ(menu.size(), 5u);
    PopupMenuSession session = Open(menu, PopupMenuSession::Purpose::ValueMenu);
    for (int v = 0; v < 5; ++v)
    {
        const NativeMenuItem& item = menu[static_cast<size_t>(v)];
        EXPECT_EQ(item.mText, texts[v]);
        EXPECT_EQ(item.mChecked, v == 3) << v;
        EXPECT_EQ(item.mColumnBreak, v == 2 || v == 4) << v;
        EXPECT_EQ(session.Meaning(v).value, v);
    }
    for (const NativeMenuItem& item : ParameterValueMenu(param, 0, 0))
    {
        EXPECT_FALSE(item.mColumnBreak) << "0 items per column: one column";
    }
}

TEST(PopupMenuSession, MenuStaysOnTheScreen)
{
    struct Case
    {
        int pointerX;
        int pointerY;
        int left;
        int top;
    };
    // A 100 x 50 menu on a 400 x 300 screen.
    const Case cases[] = {{10, 20, 10, 20}, {390, 290, 300, 250}, {-5, -5, 0, 0}};
    for (const Case& c : cases)
    {
        const IRECT r = PopupMenuSession::Placement(c.pointerX, c.pointerY, 100, 50, 400, 300);
        EXPECT_EQ(r.mLeft, c.left) << c.pointerX;
        EXPECT_EQ(r.mTop, c.top) << c.pointerY;
        EXPECT_EQ(r.W(), 100);
        EXPECT_EQ(r.H(), 50);
    }
    EXPECT_EQ(PopupMenuSession::Placement(50, 50, 500, 400, 400, 300).mLeft, 0)
        << "a menu wider than the screen starts at its edge";
}
} // namespace
