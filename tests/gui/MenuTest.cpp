/*
 * Tests popup menus. It covers item insertion and counting in IPopupMenu, menus that controls
 * build from their parameter's value texts, and column breaks in long parameter menus. It also
 * covers flattening into the NativeMenu list, and layout with hit testing in PopupMenuView. Texts
 * turns a menu into a string so order, separators and check marks can be checked in one
 * comparison.
 */
#include "gui/IPopupMenu.h"
#include "gui/PopupMenuView.h"
#include "support/GuiFixture.h"

#include <string>

namespace
{
using MenuTest = GuiFixture;

// Writes each item's text, a "*" when it is checked, then a space. A separator's empty text
// therefore shows up as two spaces.
std::string Texts(const IPopupMenu& menu)
{
    std::string out;
    for (int i = 0; i < menu.NItems(); ++i)
    {
        out += menu.GetItem(i)->Text() +
               (menu.GetItem(i)->HasFlag(IPopupMenu::Item::kChecked) ? "*" : "") + " ";
    }
    return out;
}

TEST(PopupMenu, InsertsAtClampedPositionsAndCountsThroughSubmenus)
{
    IPopupMenu menu;
    menu.AddTextItem("b");
    // Positions out of range are clamped: 99 lands at the end and -5 at the front, giving "first a
    // b z" before the submenu and separator are added.
    menu.AddTextItem("a", 0);
    menu.AddTextItem("z", 99);
    menu.AddTextItem("first", -5);
    auto* sub = new IPopupMenu();
    sub->AddTextItem("s1");
    sub->AddTextItem("s2");
    menu.AddSubmenuItem("more", sub);
    menu.AddSeparator(1);
    EXPECT_EQ(Texts(menu), "first  a b z more ");
    EXPECT_TRUE(menu.GetItem(1)->HasFlag(IPopupMenu::Item::kSeparator));
    EXPECT_EQ(menu.NItems(), 6);
    EXPECT_EQ(menu.TotalCount(), 7);
    // An index past the last item gives null, and a menu nobody has chosen from reports -1.
    EXPECT_EQ(menu.GetItem(6), nullptr);
    EXPECT_EQ(menu.ChosenItemIdx(), -1);
}

TEST_F(MenuTest, ParameterMenuListsValueTextsWithTheCurrentOneChecked)
{
    auto* mode = Attach(new ProbeControl(&mPlug, IRECT(0, 0, 10, 10), TestPlug::kMode));
    auto* gain = Attach(new ProbeControl(&mPlug, IRECT(20, 0, 30, 10), TestPlug::kGain));
    auto* toggle = Attach(new ProbeControl(&mPlug, IRECT(40, 0, 50, 10), TestPlug::kSwitch));
    // Normalized 0.5 selects the middle of the three mode values, so "Mid" is checked.
    mPlug.GetParam(TestPlug::kMode)->SetFromNormalized(0.5);
    IPopupMenu* menu = mode->MakeParameterMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Texts(*menu), "Slow Mid* Fast ");
    mode->FreeMenu(menu);
    EXPECT_EQ(gain->MakeParameterMenu(), nullptr) << "a continuous parameter has no menu";
    IPopupMenu* onOff = toggle->MakeParameterMenu();
    ASSERT_NE(onOff, nullptr);
    EXPECT_EQ(Texts(*onOff), "off* on ");
    toggle->FreeMenu(onOff);

    // Menu index 2 of three values becomes normalized 1.0, and the plain parameter value 2.0.
    mode->SetValueFromMenuIndex(2);
    EXPECT_EQ(mode->GetValue(), 1.0);
    EXPECT_EQ(mPlug.GetParam(TestPlug::kMode)->Value(), 2.0);
    gain->SetValue(0.3);
    gain->SetValueFromMenuIndex(1);
    EXPECT_EQ(gain->GetValue(), 0.3) << "no value texts: ignored";
}

TEST(ParameterMenu, BreaksColumnsEveryTwentyFourItems)
{
    TestPlug plug;
    // The new parameter is appended last, so its index is NParams() - 1.
    IParameter* many = plug.AppendParameter();
    many->DefineEnum("Many", 0, 60);
    for (int i = 0; i < 60; ++i)
    {
        many->AddValueText(i, std::to_string(i).c_str());
    }
    ProbeControl control(&plug, IRECT(0, 0, 1, 1), plug.NParams() - 1);
    IPopupMenu* menu = control.MakeParameterMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->NItems(), 60);
    for (int i = 0; i < 60; ++i)
    {
        // With 24 items per column, items 24 and 48 start the second and third columns.
        EXPECT_EQ(menu->GetItem(i)->HasFlag(IPopupMenu::Item::kColumnBreak), i == 24 || i == 48)
            << i;
    }
    control.FreeMenu(menu);
}

TEST_F(MenuTest, NativeMenuNumbersItemsAndFlattensSubmenus)
{
    IPopupMenu menu;
    menu.AddTextItem("one", -1, IPopupMenu::Item::kDisabled);
    auto* sub = new IPopupMenu();
    sub->AddTextItem("deep", -1, IPopupMenu::Item::kChecked);
    menu.AddSubmenuItem("group", sub);
    menu.AddTextItem("two", -1, IPopupMenu::Item::kColumnBreak | IPopupMenu::Item::kHighlighted);
    NativeMenu native;
    int nextId = 1;
    // Items are numbered in order from nextId, with the submenu item included: one = 1, group = 2,
    // deep = 3, two = 4. nextId is left at 5. The submenu's item is flattened in place with depth
    // 1.
    EXPECT_TRUE(mGraphics->BuildNativeMenu(native, nextId, &menu));
    ASSERT_EQ(native.size(), 4u);
    EXPECT_EQ(nextId, 5);
    EXPECT_EQ(native[0].mText, "one");
    EXPECT_TRUE(native[0].mDisabled);
    EXPECT_EQ(native[1].mId, 2);
    EXPECT_TRUE(native[1].mChecked) << "a submenu with a check mark marks its item";
    EXPECT_EQ(native[2].mText, "deep");
    EXPECT_EQ(native[2].mId, 3);
    EXPECT_EQ(native[2].mDepth, 1);
    EXPECT_TRUE(native[3].mColumnBreak);
    EXPECT_TRUE(native[3].mHighlighted);
}

TEST(PopupMenuView, LaysOutColumnsAndOnlyChoosableItemsAreHit)
{
    NativeMenu menu(5);
    const char* texts[] = {"alpha", "", "gamma", "delta", "epsilon"};
    for (int i = 0; i < 5; ++i)
    {
        menu[static_cast<size_t>(i)].mId = i + 1;
        menu[static_cast<size_t>(i)].mText = texts[i];
    }
    menu[1].mSeparator = true;
    menu[2].mDisabled = true;
    menu[3].mColumnBreak = true;
    menu[4].mChecked = true;
    PopupMenuView view(menu);
    const IRECT first = view.ItemRect(0);
    const IRECT second = view.ItemRect(3);
    EXPECT_EQ(second.mTop, first.mTop) << "a column break starts at the top";
    EXPECT_GE(second.mLeft, first.mRight);
    // Hits are looked up by point. Separators and disabled items return -1, just as points outside
    // the view do.
    EXPECT_EQ(view.ItemAt(first.MidX(), first.MidY()), 0);
    EXPECT_EQ(view.ItemAt(view.ItemRect(1).MidX(), view.ItemRect(1).MidY()), -1);
    EXPECT_EQ(view.ItemAt(view.ItemRect(2).MidX(), view.ItemRect(2).MidY()), -1);
    EXPECT_EQ(view.ItemAt(view.ItemRect(4).MidX(), view.ItemRect(4).MidY()), 4);
    EXPECT_EQ(view.ItemAt(-1, 5), -1);
    // Every item fits inside the view, and the rendered bitmap has the view's width.
    EXPECT_LE(view.ItemRect(4).mBottom, view.Height());
    view.SetHover(0);
    const MemoryBitmap& bitmap = view.Render();
    EXPECT_EQ(bitmap.Width(), view.Width());
}
} // namespace
