/*
 * Runs the folder dialog and the plug-in's loop export on a worker thread for each accepted click.
 * The first click sets mBusy, and later clicks return until Export clears it. The next click then
 * joins the finished thread before it starts a new one, and the destructor joins any export still
 * running.
 */
#include "ui/ExportButton.h"

#include "gui/DesktopServices.h"
#include "plugin/IPlugBase.h"
#include "ui/EditorParams.h"

#include <string>

ExportButton::ExportButton(IPlugBase* plug, const IRECT& rect, const IText& text)
    : ITextControl(plug, rect, text, "EXPORT WAV")
{}

ExportButton::~ExportButton()
{
    if (mWorker.joinable())
    {
        mWorker.join();
    }
}

void ExportButton::OnMouseDown(int, int, const IMouseMod&)
{
    if (mBusy.exchange(true))
    {
        return; // one export at a time
    }
    if (mWorker.joinable())
    {
        mWorker.join();
    }
    mWorker = std::thread([this] { Export(); });
}

void ExportButton::Export()
{
    std::string folder;
    DesktopServices::ChooseFolder(folder, "Export the loops as WAV files into");
    if (!folder.empty() && GetPlug())
    {
        // The folder goes to the plug-in as a C string, and a negative file count is shown as the
        // failure message.
        const auto files =
            GetPlug()->VendorSpecific(EditorParam::kExportLoopsCall, 0, folder.data(), 0.0f);
        DesktopServices::ShowMessage(
            "Export", files < 0 ? "The loops could not be written into " + folder
                                : std::to_string(files) + " files written into " + folder);
    }
    mBusy = false;
}
