// The layer list and the layer editor of the play track in the layers view.
#include "EditorFixture.h"

#include "ui/IntegerTextDisplayControl.h"
#include "ui/LayerThumbnail.h"
#include "ui/WaveformDisplay.h"

#include <algorithm>

namespace
{
// Works on track 0 in the layers view. Each 1024-sample take commits as a separate layer, so the
// number of takes sets the number of layers.
class LayerList : public EditorFixture
{
  protected:
    void SetUp() override
    {
        mLooper.Set(kRecLength, 1.0); // Free Length: every take is its own short loop
        mLooper.Set(kLayersView, 1.0);
    }
    // The numbers the list shows, bottom row first; hidden rows are left out.
    std::vector<int> ListedNumbers()
    {
        std::vector<int> numbers;
        // Walks every row. A row's label and thumbnail must be hidden together, and a shown row
        // with number n must draw layer n - 1, laid out as measured from the track itself.
        for (int row = 0; row < LayerEditPanel::kRows; ++row)
        {
            const IntegerTextDisplayControl* label = LayerEditorOf(0).Number(row);
            const LayerThumbnail* thumbnail = LayerEditorOf(0).Thumbnail(row);
            EXPECT_EQ(label->IsHidden(), thumbnail->IsHidden()) << "row " << row;
            if (!label->IsHidden())
            {
                // The label text is parsed back into a number, so a shown row with non-numeric
                // text throws here instead of failing quietly.
                numbers.push_back(std::stoi(label->GetTextForPlug()));
                EXPECT_EQ(numbers.back() - 1, thumbnail->LayerIndex()) << "row " << row;
                // The row shows that layer of the play track, as measured from the track.
                EXPECT_EQ(ThumbnailLayoutOf::Measure(&Plug().TrackAt(0), numbers.back() - 1),
                          thumbnail->Span())
                    << "row " << row;
            }
        }
        return numbers;
    }
    // The numbers that carry the focus mark.
    std::vector<int> MarkedNumbers()
    {
        std::vector<int> marked;
        for (int row = 0; row < LayerEditPanel::kRows; ++row)
        {
            const IntegerTextDisplayControl* label = LayerEditorOf(0).Number(row);
            if (!label->IsHidden() && label->IsMarked())
            {
                marked.push_back(std::stoi(label->GetTextForPlug()));
            }
        }
        return marked;
    }
    // An inclusive run of numbers: Range(3, 12) gives the ten values 3 through 12, and it is empty
    // when first > last.
    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> numbers;
        for (int i = first; i <= last; ++i)
        {
            numbers.push_back(i);
        }
        return numbers;
    }
};

// Twelve takes leave the focus on layer 12, so the ten rows show 3..12 with only 12 marked. Ten
// kLayerPrev presses move the focus from 12 to 2. The window cannot start below layer 1, so it
// then shows 1..10.
TEST_F(LayerList, TwelveLayersListTheTenAroundTheFocusNewestOnTop)
{
    for (int take = 0; take < 12; ++take)
    {
        RecordTake(1024);
    }
    ASSERT_EQ(12, Plug().TrackAt(0).ActiveLayers());
    ASSERT_EQ(12, Plug().FocusLayer(0));
    EXPECT_EQ(Range(3, 12), ListedNumbers());
    EXPECT_EQ(std::vector<int>{12}, MarkedNumbers());
    EXPECT_EQ("12 / 12", Text(LayerEditorOf(0).FocusText()));

    for (int press = 0; press < 10; ++press)
    {
        mLooper.Press(kLayerPrev);
    }
    ASSERT_EQ(2, Plug().FocusLayer(0));
    EXPECT_EQ(Range(1, 10), ListedNumbers());
    EXPECT_EQ(std::vector<int>{2}, MarkedNumbers());
    EXPECT_EQ("Focus = 2", Text(LayerEditorOf(0).FocusNumber()));
}

// Three takes and one undo leave two active layers and one redo layer. The list still shows all
// three numbers, the redo layer included. The focus moves to 2, and the rows above 3 stay hidden.
TEST_F(LayerList, AFewLayersHideTheRowsAboveThem)
{
    RecordTake(1024);
    RecordTake(1024);
    RecordTake(1024);
    mLooper.Press(kUndo);
    EXPECT_EQ(Range(1, 3), ListedNumbers());
    EXPECT_EQ(std::vector<int>{2}, MarkedNumbers());
    EXPECT_EQ("Active Layers: 2", Text(LayerEditorOf(0).ActiveCount()));
    EXPECT_EQ("Redo Layers: 1", Text(LayerEditorOf(0).RedoCount()));
}

// One take gives a level knob that is not greyed, a length of 1024 / 44100 = 0.023 s shown as
// "0.02s", and a non-zero waveform. After kPanic, every layer read-out is cleared or greyed and
// the waveform is zeroed. The track panel then shows "0.0s" and the mixer strip shows "---".
TEST_F(LayerList, AnEmptyTrackGreysAndClearsTheLayerEditor)
{
    RecordTake(1024);
    LayerEditPanel& editor = LayerEditorOf(0);
    EXPECT_FALSE(editor.Level()->IsGrayed());
    EXPECT_EQ("0.02s", Text(editor.LayerLength()));
    // The reference is taken once and checked again after the panic, so the display must be
    // cleared in place.
    const WaveformDisplay& waveform = *editor.Waveform();
    EXPECT_TRUE(std::any_of(waveform.Samples(), waveform.Samples() + waveform.Columns(),
                            [](double x) { return x != 0.0; }));

    mLooper.Press(kPanic);
    EXPECT_TRUE(ListedNumbers().empty());
    EXPECT_TRUE(editor.Level()->IsGrayed());
    EXPECT_TRUE(editor.ActiveCount()->IsGrayed());
    EXPECT_EQ("", Text(editor.ActiveCount()));
    EXPECT_EQ("", Text(editor.RedoCount()));
    EXPECT_EQ("", Text(editor.FocusNumber()));
    EXPECT_EQ("", Text(editor.FocusText()));
    EXPECT_EQ("", Text(editor.LayerLength()));
    EXPECT_TRUE(std::all_of(waveform.Samples(), waveform.Samples() + waveform.Columns(),
                            [](double x) { return x == 0.0; }));
    EXPECT_EQ("0.0s", Text(PanelOf(0).LengthText()));
    EXPECT_EQ("---", Text(Editor().Mixer().Strip(0).LengthText()));
}

// Pan and direction set while layer 2 has the focus belong to that layer alone. Moving the focus
// to layer 1 shows the defaults (pan 0.5, direction 0.0). Moving back shows layer 2's own pan of
// about 0.2 and a direction value of 0.5.
TEST_F(LayerList, TheLayerKnobsShowTheFocusLayersOwnSettings)
{
    RecordTake(1024);
    RecordTake(1024);
    mLooper.Set(kLayerPan, 0.2);
    mLooper.Set(kLayerDir, 1.0);
    mLooper.Press(kLayerPrev); // focus on layer 1, still at its defaults
    LayerEditPanel& editor = LayerEditorOf(0);
    EXPECT_DOUBLE_EQ(0.5, editor.Pan()->GetValue());
    EXPECT_DOUBLE_EQ(0.0, editor.Direction()->GetValue());
    mLooper.Press(kLayerNext);
    // The editor reference was taken through LayerEditorOf, which pulled only at that moment. The
    // press's changes reach the knobs only after this extra pull.
    Pull();
    // The stub host sets parameters as floats, as a VST 2 host does.
    constexpr double kFloatTolerance = 1e-6;
    EXPECT_NEAR(0.2, editor.Pan()->GetValue(), kFloatTolerance);
    EXPECT_DOUBLE_EQ(0.5, editor.Direction()->GetValue());
}
} // namespace
