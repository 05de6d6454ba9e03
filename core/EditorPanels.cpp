/*
 * Publishes display state from the plug-in side as plain copies, then applies those copies to the
 * editor's controls on the GUI thread. Each display operation writes into fixed storage in
 * mPublished and stamps its item with a display sequence number from the graphics surface. Before
 * Build, Built() is false and every operation returns without effect. On the GUI side,
 * CopyFromPlug snapshots mPublished into mPulled, together with the captured parameter vectors
 * when their items were restamped. ApplyToControls then applies each item whose pulled stamp is
 * newer than the one last applied, oldest stamp first.
 */
#include "core/EditorPanels.h"

#include "engine/StereoLoop.h"
#include "gui/IGraphicsX11.h"
#include "plugin/IPlugBase.h"
#include "plugin/TextCopy.h"
#include "ui/BitmapTable.h"
#include "ui/EditorLayout.h"
#include "ui/EditorParams.h"
#include "ui/LooperEditor.h"

#include <algorithm>
#include <type_traits>

using sovel::StereoLoop;

namespace
{
constexpr int kFrameRate = 24;

// The array's full extent N is passed as the limit, and a null source is copied as an empty
// string.
template <std::size_t N> void CopyInto(char (&destination)[N], const char* source) noexcept
{
    CopyText(destination, source != nullptr ? source : "", N);
}

// One cycle of the layer's left channel, one value per column; silence where it has none.
void SampleWaveform(const StereoLoop* layer, double (&columns)[kWaveformColumns]) noexcept
{
    // Zeroing first means a null layer publishes a silent waveform.
    std::fill(std::begin(columns), std::end(columns), 0.0);
    if (layer != nullptr)
    {
        layer->Left().SampleForDisplay(columns, kWaveformColumns);
    }
}
} // namespace

EditorPanels::EditorPanels() = default;

EditorPanels::~EditorPanels()
{
    // Detaches this object from the surface, which the plug-in owns and which outlives it, so the
    // surface stops calling back into it.
    if (mGraphics != nullptr)
    {
        mGraphics->SetDisplaySource(nullptr);
    }
}

void EditorPanels::Build(
    IPlugBase& plug, const sovel::IndexableList<sovel::StereoLoop>* const (&tracks)[kTrackCount])
{
    // CopyFromPlug copies this struct whole by assignment, so it must stay plain data with no
    // owned memory.
    static_assert(std::is_trivially_copyable_v<Published>);
    auto graphics = std::make_unique<IGraphicsX11>(&plug, EditorLayout::kWidth,
                                                   EditorLayout::kHeight, kFrameRate);
    const BitmapResource* background = BitmapTable::Find(BitmapId::kBackground);
    graphics->AttachBackground(background->id, background->name);
    mEditor = std::make_unique<LooperEditor>(plug, *graphics);
    mPlug = &plug;
    std::copy(std::begin(tracks), std::end(tracks), mTracks);
    // All four vectors are sized to the parameter count here, so later captures and pulls copy
    // between equal sizes without allocating. With zero parameters they stay empty and captures
    // write nothing.
    const auto params = static_cast<std::size_t>(plug.NParams());
    mViewParams.assign(params, 0.0);
    mMixerParams.assign(params, 0.0);
    mPulledViewParams.assign(params, 0.0);
    mPulledMixerParams.assign(params, 0.0);
    // The raw pointer is taken before release() hands ownership of the surface to the plug-in.
    mGraphics = graphics.get();
    mGraphics->SetDisplaySource(this);
    plug.SetGraphics(graphics.release());
}

void EditorPanels::SetBeatSource(const std::atomic<int>& beat)
{
    if (Built())
    {
        mEditor->SetBeatSource(&beat);
    }
}

// ---------------------------------------------------------------------------------------------
// Plug-in side

void EditorPanels::Stamp(Item item) noexcept
{
    // Callers check Built() first, because mGraphics is null before Build. A stamp of 0 means
    // never published, and ApplyToControls treats a larger stamp as a later publish.
    mPublished.seq[item] = mGraphics->NextDisplaySeq();
}

void EditorPanels::CaptureParams(std::vector<double>& values) const noexcept
{
    // Indices without a parameter keep their previous value, which is 0.0 from Build unless set
    // earlier.
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (const IParameter* param = mPlug->GetParam(static_cast<int>(i)))
        {
            values[i] = param->NormalizedValue();
        }
    }
}

void EditorPanels::ShowStatus(const char* text) noexcept
{
    if (Built())
    {
        CopyInto(mPublished.status, text);
        Stamp(kStatus);
    }
}

void EditorPanels::SetControlsFromPlug(int paramIndex, double normalized) noexcept
{
    if (Built())
    {
        mGraphics->SetParameterFromPlug(paramIndex, normalized, true);
    }
}

void EditorPanels::RefreshParamControls(int paramIndex) noexcept
{
    if (!Built())
    {
        return;
    }
    if (const IParameter* param = mPlug->GetParam(paramIndex))
    {
        mGraphics->SetParameterFromPlug(paramIndex, param->NormalizedValue(), true);
    }
}

bool EditorPanels::ShowsParameter(int paramIndex) const noexcept
{
    // True only when the editor's registry has a control for the index.
    return Built() && mEditor->Builder().Registry().Find(paramIndex) != nullptr;
}

double EditorPanels::ShownValue(int paramIndex) const noexcept
{
    // Returns 0.0 until the editor is built.
    return Built() ? mGraphics->ShownValue(paramIndex) : 0.0;
}

void EditorPanels::ShowTrackTexts(int track, const TrackTexts& texts) noexcept
{
    if (!Built() || track < 0 || track >= kTrackCount)
    {
        return;
    }
    TrackTextsCopy& copy = mPublished.trackTexts[track];
    CopyInto(copy.stripLength, texts.stripLength);
    CopyInto(copy.panelLength, texts.panelLength);
    CopyInto(copy.activeLayers, texts.activeLayers);
    CopyInto(copy.redoLayers, texts.redoLayers);
    CopyInto(copy.focusNumber, texts.focusNumber);
    CopyInto(copy.focusOfCount, texts.focusOfCount);
    // Each track has its own item, so track 2 stamps kTrackTexts + 2, which is item 3.
    Stamp(static_cast<Item>(kTrackTexts + track));
}

void EditorPanels::MeasureRows(int track) noexcept
{
    LayerEditorShown& shown = mPublished.layerEditor[track];
    // Row numbers are 1-based and measured at index number - 1. For example, with layerCount 6 and
    // first 5, the first two rows measure layers 4 and 5 by index, and every later row gets an
    // empty span.
    const int first = LayerEditorShown::FirstListed(shown.focusLayer);
    for (int row = 0; row < LayerEditorShown::kRows; ++row)
    {
        const int number = first + row;
        shown.rows[row] = number <= shown.layerCount
                              ? ThumbnailLayoutOf::Measure(mTracks[track], number - 1)
                              : ThumbnailSpan{};
    }
}

void EditorPanels::ShowLayerEditor(const LayerEditorView& view) noexcept
{
    if (!Built() || view.track < 0 || view.track >= kTrackCount)
    {
        return;
    }
    LayerEditorShown& shown = mPublished.layerEditor[view.track];
    // Without a layer, the view gets an empty length text and a silent waveform, and the knob
    // values below are not published.
    shown.hasLayer = view.layer != nullptr;
    shown.track = view.track;
    shown.focusLayer = view.focusLayer;
    shown.layerCount = view.layerCount;
    CopyInto(shown.lengthText, view.layer != nullptr ? view.lengthText : "");
    // MeasureRows does no range check of its own and relies on the track check above.
    MeasureRows(view.track);
    SampleWaveform(view.layer, shown.waveform);
    Stamp(static_cast<Item>(kLayerEditor + view.track));
    if (view.layer == nullptr)
    {
        return;
    }
    using namespace EditorParam;
    // Pairs each layer parameter with the view's value. These go through the surface's parameter
    // values rather than through mPublished.
    const std::pair<int, double> knobs[] = {
        {kLayerLevel, view.level}, {kLayerPan, view.pan},           {kLayerDir, view.direction},
        {kLayerRate, view.rate},   {kLayerFeedback, view.feedback}, {kLayerBlend, view.blend},
        {kLayerPhase, view.phase}};
    for (const auto& [param, value] : knobs)
    {
        mGraphics->SetParameterFromPlug(param, value, true);
    }
}

void EditorPanels::RedrawLayerViews(int track) noexcept
{
    if (!Built() || track < 0 || track >= kTrackCount)
    {
        return;
    }
    MeasureRows(track);
    Stamp(static_cast<Item>(kLayerRedraw + track));
}

void EditorPanels::SetMeter(int track, double value) noexcept
{
    if (!Built() || track < 0 || track >= kTrackCount)
    {
        return;
    }
    const Item item = static_cast<Item>(kMeter + track);
    // A value is restamped only when it changes, so an unchanging meter queues no work. The first
    // call always stamps, even with 0.0, because the item's stamp is still 0.
    if (mPublished.seq[item] == 0 || mPublished.meter[track] != value)
    {
        mPublished.meter[track] = value;
        Stamp(item);
    }
}

void EditorPanels::SetTrackPosition(int track, double position) noexcept
{
    if (!Built() || track < 0 || track >= kTrackCount)
    {
        return;
    }
    // Unlike the meter, a position is stamped on every call, even when it is unchanged.
    mPublished.position[track] = position;
    Stamp(static_cast<Item>(kPosition + track));
}

void EditorPanels::SetFocusLayerPosition(double position) noexcept
{
    if (Built())
    {
        mPublished.focusPosition = position;
        Stamp(kFocusPosition);
    }
}

void EditorPanels::ShowTracksView() noexcept
{
    if (Built())
    {
        mPublished.layersView = false;
        // The parameter values are captured at the moment of the switch. The GUI side copies them
        // out only when the kView stamp has moved.
        CaptureParams(mViewParams);
        Stamp(kView);
    }
}

void EditorPanels::ShowLayersView(int playTrack) noexcept
{
    // An out-of-range play track changes neither the view flag nor the stamp.
    if (Built() && playTrack >= 0 && playTrack < kTrackCount)
    {
        mPublished.layersView = true;
        mPublished.playTrack = playTrack;
        CaptureParams(mViewParams);
        Stamp(kView);
    }
}

void EditorPanels::RefreshMixerControls() noexcept
{
    if (Built())
    {
        CaptureParams(mMixerParams);
        Stamp(kMixerRefresh);
    }
}

void EditorPanels::ShowRecordingPanel(bool visible) noexcept
{
    if (Built())
    {
        mPublished.recorderShown = visible;
        Stamp(kRecorderShown);
    }
}

void EditorPanels::SetRecordTrackLetter(const char* letter) noexcept
{
    if (Built())
    {
        CopyInto(mPublished.recordLetter, letter);
        Stamp(kRecordLetter);
    }
}

void EditorPanels::ShowTake(const StereoLoop* pendingLayer, const char* lengthText) noexcept
{
    if (!Built() || pendingLayer == nullptr)
    {
        return;
    }
    TakeShown& take = mPublished.take;
    take.shown = true;
    CopyInto(take.lengthText, lengthText);
    SampleWaveform(pendingLayer, take.waveform);
    Stamp(kTake);
}

void EditorPanels::ClearTake() noexcept
{
    if (Built())
    {
        TakeShown& take = mPublished.take;
        take.shown = false;
        take.lengthText[0] = '\0';
        // Resets the text and waveform as well as the flag, so a later pull shows no stale take.
        std::fill(std::begin(take.waveform), std::end(take.waveform), 0.0);
        Stamp(kTake);
    }
}

void EditorPanels::GreyReplaceControls(bool greyed) noexcept
{
    if (Built())
    {
        mPublished.greyReplace = greyed;
        Stamp(kGreyReplace);
    }
}

void EditorPanels::ShowMemoryInUse(const char* text) noexcept
{
    if (Built())
    {
        CopyInto(mPublished.memory, text);
        Stamp(kMemory);
    }
}

void EditorPanels::ShowDataRate(const char* text) noexcept
{
    if (Built())
    {
        CopyInto(mPublished.dataRate, text);
        Stamp(kDataRate);
    }
}

// ---------------------------------------------------------------------------------------------
// GUI side

void EditorPanels::CopyFromPlug()
{
    // The vectors sit outside Published, so they are copied only when a view switch or mixer
    // refresh was stamped since the last pull. This comparison must run before mPulled is
    // overwritten below.
    if (mPublished.seq[kView] != mPulled.seq[kView])
    {
        std::copy(mViewParams.begin(), mViewParams.end(), mPulledViewParams.begin());
    }
    if (mPublished.seq[kMixerRefresh] != mPulled.seq[kMixerRefresh])
    {
        std::copy(mMixerParams.begin(), mMixerParams.end(), mPulledMixerParams.begin());
    }
    mPulled = mPublished;
}

void EditorPanels::ApplyToControls(IGraphics& graphics)
{
    struct Due
    {
        uint64_t seq;
        int item;
    };
    // At most one entry per item, so kItemCount entries always suffice.
    Due due[kItemCount];
    int count = 0;
    for (int item = 0; item < kItemCount; ++item)
    {
        // mApplied starts at 0, so every item ever published is applied at least once.
        if (mPulled.seq[item] > mApplied[item])
        {
            due[count++] = {mPulled.seq[item], item};
        }
    }
    // Restores publishing order across items. For example, if a view switch was stamped 40 and a
    // layer editor 41, the view is applied first.
    std::sort(due, due + count, [](const Due& a, const Due& b) { return a.seq < b.seq; });
    for (int i = 0; i < count; ++i)
    {
        graphics.ApplyPulledParams(due[i].seq);
        Apply(due[i].item);
        // The item is not applied again until the plug-in side stamps it anew.
        mApplied[due[i].item] = due[i].seq;
    }
}

void EditorPanels::Apply(int item)
{
    LooperEditor& editor = *mEditor;
    const Published& p = mPulled;
    // Per-track items are decoded by subtracting each range's base. For example, item 14 is kMeter
    // + 1, which sets track 1's meter from meter[1].
    if (item >= kTrackTexts && item < kTrackTexts + kTrackCount)
    {
        const TrackTextsCopy& t = p.trackTexts[item - kTrackTexts];
        editor.ShowTrackTexts(item - kTrackTexts, {t.stripLength, t.panelLength, t.activeLayers,
                                                   t.redoLayers, t.focusNumber, t.focusOfCount});
    }
    else if (item >= kLayerEditor && item < kLayerEditor + kTrackCount)
    {
        editor.ShowLayerEditor(p.layerEditor[item - kLayerEditor]);
    }
    else if (item >= kLayerRedraw && item < kLayerRedraw + kTrackCount)
    {
        // Uses the rows that MeasureRows last wrote into that track's layer editor slot.
        editor.RedrawLayerViews(item - kLayerRedraw, p.layerEditor[item - kLayerRedraw].rows);
    }
    else if (item >= kMeter && item < kMeter + kTrackCount)
    {
        editor.SetMeter(item - kMeter, p.meter[item - kMeter]);
    }
    else if (item >= kPosition && item < kPosition + kTrackCount)
    {
        editor.SetTrackPosition(item - kPosition, p.position[item - kPosition]);
    }
    else
    {
        switch (item)
        {
        case kStatus:
            editor.ShowStatus(p.status);
            break;
        case kFocusPosition:
            editor.SetFocusLayerPosition(p.focusPosition);
            break;
        case kView:
            // layersView and playTrack come from the same snapshot, so they always match each
            // other.
            if (p.layersView)
            {
                editor.ShowLayersView(p.playTrack, mPulledViewParams);
            }
            else
            {
                editor.ShowTracksView(mPulledViewParams);
            }
            break;
        case kMixerRefresh:
            editor.RefreshMixerControls(mPulledMixerParams);
            break;
        case kRecorderShown:
            editor.ShowRecordingPanel(p.recorderShown);
            break;
        case kRecordLetter:
            editor.SetRecordTrackLetter(p.recordLetter);
            break;
        case kTake:
            if (p.take.shown)
            {
                editor.ShowTake(p.take);
            }
            else
            {
                editor.ClearTake();
            }
            break;
        case kGreyReplace:
            editor.GreyReplaceControls(p.greyReplace);
            break;
        case kMemory:
            editor.ShowMemoryInUse(p.memory);
            break;
        case kDataRate:
            editor.ShowDataRate(p.dataRate);
            break;
        // No valid item reaches this branch, because every value below kItemCount is handled
        // above.
        default:
            break;
        }
    }
}
