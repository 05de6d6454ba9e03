/*
 * Creates the eight edit buttons at fixed editor coordinates, in two columns at x 570 and 630 with
 * rows 30 pixels apart, and hands them to the panel. Record and replace come from MakeSwitch and
 * are kept for the accessors; the other six come from MakeContact.
 */
#include "ui/EditPanel.h"

#include "ui/BitmapTable.h"
#include "ui/EditorParams.h"
#include "ui/GuiBuilder.h"

EditPanel::EditPanel(GuiBuilder& builder)
{
    using namespace EditorParam;

    mRecord = builder.MakeSwitch(570, 516, kRecord, BitmapId::kRecordButton);
    mReplace = builder.MakeSwitch(630, 516, kReplace, BitmapId::kReplace);
    IControl* undo = builder.MakeContact(570, 546, kUndo, BitmapId::kUndo);
    IControl* redo = builder.MakeContact(630, 546, kRedo, BitmapId::kRedo);
    IControl* undoAll = builder.MakeContact(570, 576, kUndoAll, BitmapId::kUndoAll);
    IControl* redoAll = builder.MakeContact(630, 576, kRedoAll, BitmapId::kRedoAll);
    IControl* multiply = builder.MakeContact(570, 606, kMultiply, BitmapId::kMultiply);
    IControl* divide = builder.MakeContact(630, 606, kDivide, BitmapId::kDivide);

    AddControls({mRecord, mReplace, undo, redo, undoAll, redoAll, multiply, divide});
}
