/*
 * Builds the memory read-out (a background bitmap and two text controls) and passes strings the
 * plug-in has already formatted straight into the texts.
 */
#include "ui/MemoryPanel.h"

#include "gui/IControl.h"
#include "gui/ITextControl.h"
#include "ui/BitmapTable.h"
#include "ui/GuiBuilder.h"

namespace
{
// Ends before the multiply button at x 570.
constexpr int kDataRateWidth = 110;
} // namespace

MemoryPanel::MemoryPanel(GuiBuilder& builder)
{
    IControl* background = builder.MakeBitmap(188, 608, BitmapId::kMemoryBackground);
    mMemoryInUse = builder.MakeText(268, 615, 100, 20, 6, "");
    // 454 + 110 = 564, which keeps the data-rate text left of x 570.
    mDataRate = builder.MakeText(454, 615, kDataRateWidth, 20, 6, "");
    AddControls({background, mMemoryInUse, mDataRate});
}

void MemoryPanel::ShowMemoryInUse(const char* text) noexcept
{
    mMemoryInUse->SetTextFromPlug(text);
}

void MemoryPanel::ShowDataRate(const char* text) noexcept
{
    mDataRate->SetTextFromPlug(text);
}
