// The editor as a user sees it at 720 x 650, 1080 x 975 and 1440 x 1300: no two controls of one
// view overlap in window pixels, and every text, at its longest and in the font of the scale,
// fits its box.
#include "EditorFixture.h"

#include "draw/TextFont.h"
#include "draw/TextPainter.h"
#include "gui/EditorScale.h"
#include "gui/IBitmapControl.h"
#include "ui/IntegerTextDisplayControl.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Panel backgrounds: plain pictures under the controls, wider than any control.
constexpr int kBackgroundMinWidth = 78;

// A control counts as background when it has no parameter (a negative index), draws a bitmap, and
// is at least 78 pixels wide. Such pictures sit under other controls on purpose, so they are left
// out of the overlap check.
bool IsBackground(const IControl* control)
{
    return control->ParamIdx() < 0 && dynamic_cast<const IBitmapControl*>(control) != nullptr &&
           control->GetRECT().W() >= kBackgroundMinWidth;
}

// A rectangle in window pixels at percent.
IRECT Scaled(const IRECT& r, int percent)
{
    // Each edge is scaled on its own, not the origin and size. Two rectangles that share an edge
    // in editor coordinates therefore still share it in window pixels and do not count as
    // overlapping.
    return IRECT(EditorScale::Scaled(r.mLeft, percent), EditorScale::Scaled(r.mTop, percent),
                 EditorScale::Scaled(r.mRight, percent), EditorScale::Scaled(r.mBottom, percent));
}

// The parameter is a scale percent taken from EditorScale::kChoices, so each test runs once per
// scale.
class Layout : public EditorFixture, public ::testing::WithParamInterface<int>
{
  protected:
    // Pairs of visible controls (backgrounds aside) whose rectangles intersect on the screen.
    std::vector<std::string> Overlaps()
    {
        std::vector<const IControl*> shown;
        for (int i = 0; i < Graphics().NControls(); ++i)
        {
            const IControl* control = Graphics().GetControl(i);
            if (!control->IsHidden() && !IsBackground(control))
            {
                shown.push_back(control);
            }
        }
        std::vector<std::string> overlaps;
        // Each unordered pair is tested once because b starts after a. For n shown controls that
        // is n(n-1)/2 checks, for example 4950 for 100 controls.
        for (size_t a = 0; a < shown.size(); ++a)
        {
            for (size_t b = a + 1; b < shown.size(); ++b)
            {
                if (Scaled(shown[a]->GetRECT(), GetParam())
                        .Intersects(Scaled(shown[b]->GetRECT(), GetParam())))
                {
                    overlaps.push_back(
                        Describe(shown[a]).append(" with ").append(Describe(shown[b])));
                }
            }
        }
        return overlaps;
    }
    // Names a control by its rectangle in editor coordinates and its parameter index, for example
    // "[10,20 30x15 p-1]" for a control with no parameter. snprintf cuts the text at 63
    // characters.
    static std::string Describe(const IControl* control)
    {
        const IRECT& r = control->GetRECT();
        char text[64];
        std::snprintf(text, sizeof text, "[%d,%d %dx%d p%d]", r.mLeft, r.mTop, r.W(), r.H(),
                      control->ParamIdx());
        return text;
    }
};

// Checks the tracks view first. It then records ten takes so the layer lists have rows, and opens
// each track's layers view in turn through its inspect parameter, checking after each switch.
TEST_P(Layout, NoControlsOverlapInEitherView)
{
    EXPECT_EQ(std::vector<std::string>{}, Overlaps()) << "tracks view";
    for (int take = 0; take < 10; ++take)
    {
        RecordTake(1024);
    }
    for (int track = 0; track < 4; ++track)
    {
        mLooper.Set(kInspectFirst + track, 1.0);
        EXPECT_EQ(std::vector<std::string>{}, Overlaps()) << "layers view of track " << track;
    }
}

// The longest text a control shows in use.
struct LongestText
{
    // A label for the failure message; several entries can share one, such as the status.
    const char* what;
    const ITextControl* control;
    // A sample string that is only measured for its size, never written to the control.
    const char* text;
};

// In the font the surface draws with at percent.
::testing::AssertionResult Fits(const LongestText& entry, int percent)
{
    // Rebuilds the control's font at the scaled size and measures the text with it. Both the text
    // and the box are scaled by the same percent, so they are compared at that scale.
    const IText& style = entry.control->GetIText();
    const TextFont& font = style.Font();
    const int size = EditorScale::Scaled(style.mSize, percent);
    const TextFont scaled(font.Family().c_str(), size, font.Bold(), font.Italic());
    const IRECT box = Scaled(entry.control->GetRECT(), percent);
    const double width = MeasureText(scaled, entry.text);
    // Height is judged by the font size, not by a measured text height. Failing either width or
    // height makes the entry fail.
    if (width > box.W() || size > box.H())
    {
        return ::testing::AssertionFailure()
               << entry.what << ": \"" << entry.text << "\" is " << width << " x " << size
               << " in a box of " << box.W() << " x " << box.H() << " at " << percent << " %";
    }
    return ::testing::AssertionSuccess();
}

TEST_P(Layout, EveryTextFitsItsBoxAtItsLongest)
{
    LooperEditor& editor = Editor();
    // The footer status shows several different messages, so each candidate is listed and checked
    // as its own entry.
    std::vector<LongestText> texts = {
        {"status", editor.Footer().Status(), "Sync To Host"},
        {"status", editor.Footer().Status(), "Replace Stop"},
        {"status", editor.Footer().Status(), "-inf dB"},
        {"status", editor.Footer().Status(), "Waiting For Beat"},
        {"status", editor.Footer().Status(), "Quantize Beat"},
        {"status", editor.Footer().Status(), "No Host Tempo"},
        {"take length", editor.Recorder().TakeLength(), "999.99s"},
        {"record track", editor.Recorder().TrackLetter(), "D"},
        {"memory", editor.Memory().MemoryInUse(), "1023.99 Meg"},
        {"data rate", editor.Memory().DataRate(), "1.35 Meg/Sec"},
    };
    // All four tracks get the same longest texts for their strip, panel and layer editor. Of the
    // layer list, only the number in row 0 is checked.
    for (int t = 0; t < 4; ++t)
    {
        LayerEditPanel& layers = LayerEditorOf(t);
        texts.push_back({"strip length", editor.Mixer().Strip(t).LengthText(), "999.9s"});
        texts.push_back({"panel length", PanelOf(t).LengthText(), "999.9s"});
        texts.push_back({"title", PanelOf(t).Title(), "Track D Layers"});
        texts.push_back({"active count", layers.ActiveCount(), "Active Layers: 99"});
        texts.push_back({"redo count", layers.RedoCount(), "Redo Layers: 99"});
        texts.push_back({"focus number", layers.FocusNumber(), "Focus = 99"});
        texts.push_back({"focus of count", layers.FocusText(), "99 / 99"});
        texts.push_back({"layer length", layers.LayerLength(), "999.99s"});
        texts.push_back({"layer number", layers.Number(0), "99"});
    }
    for (const LongestText& entry : texts)
    {
        EXPECT_TRUE(Fits(entry, GetParam()));
    }
}

// Names each instance by its percent value, so a failure shows which scale broke.
INSTANTIATE_TEST_SUITE_P(EveryScale, Layout, ::testing::ValuesIn(EditorScale::kChoices),
                         [](const ::testing::TestParamInfo<int>& scale)
                         { return std::to_string(scale.param); });
} // namespace
