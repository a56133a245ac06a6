// The window's side of the session: its timers and messages, its boxes, and what the session
// tells it to show of the run and the channels.
#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
#include "ui/AcquisitionPagesControls.h"
#include "ui/MainWindowForm.h"
#include "ui/MainWindowTexts.h"
#include "ui/QtText.h"
#include "ui/controls/ShowRecord.h"
#include "ui/toolbar/RunGroup.h"

#include <QMetaObject>

void TMainWindowForm::InvalidatePlot()
{
    if (QWidget* plot = centralWidget())
        plot->update();
}

// ===== The acquisition controls =====

void TMainWindowForm::ShowAppliedChannels(int first, int count)
{
    ShowChannelMenuItems(first, count);
    ShowGainRows(first, count);
}

void TMainWindowForm::ShowChannelRange(int first, int last)
{
    Settings->SetChannelRange(first, last);
}

void TMainWindowForm::ShowMultiRecordSwitchedOff()
{
    ShowChecked(Settings->CheckBoxUseMult, false);
    ApplyMultiRecordState();
}

// ===== The settings window's trigger and multi-record controls as the check takes them back =====

void TMainWindowForm::ShowPacketNumber(int packets)
{
    Settings->TrackBarPacketNumber->SetPosition(packets);
}

// ===== The display's settings =====
void TMainWindowForm::ShowChannelColours()
{
    RecolorChannelMenu();
    UpdateChannelGlyph();
}

// ===== Sync page =====

void TMainWindowForm::ShowSyncPage()
{
    if (State.ChannelToolType == 0)
        DrawChannelGlyph(State.SyncChannel);
    acquisitionPages_->ShowSyncPage();
}
