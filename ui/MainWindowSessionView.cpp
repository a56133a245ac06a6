// The window's side of the session: its timers and messages, its boxes, and what the session
// tells it to show of the run and the channels.
#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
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

void TMainWindowForm::ShowAutoSaveOff()
{
    SaveDataAsReadyChange(false);
    Settings->TabSheetFile->Show(State);
}

void TMainWindowForm::ShowMultiRecordSwitchedOff()
{
    ShowChecked(Settings->CheckBoxUseMult, false);
    ApplyMultiRecordState();
}

void TMainWindowForm::ShowMarkerPlacingEnded()
{
    Settings->TabSheetMarker->Show(State);
}

// ===== The settings window's trigger and multi-record controls as the check takes them back =====

void TMainWindowForm::ShowRecordSyncDelay(int delay)
{
    Settings->EditDelay->SetText(QString::number(delay));
}

void TMainWindowForm::ShowPacketNumber(int packets)
{
    Settings->TrackBarPacketNumber->SetPosition(packets);
}

void TMainWindowForm::ShowSyncLevel(int level)
{
    Settings->EditSyncLevel->SetText(QString::number(level));
}

void TMainWindowForm::ShowTriggerValues()
{
    TSettingsWindowForm& s = *Settings;
    s.update();
    s.EditSyncLevel->SetText(QString::number(State.SyncLevel));
    s.EditDelay->SetText(QString::number(State.SyncDelay));
    s.EditPrehist->SetText(QString::number(State.Prehistory));
}

void TMainWindowForm::TakeTypedInputRange()
{
    SetManualInputRange(nullptr);
}
