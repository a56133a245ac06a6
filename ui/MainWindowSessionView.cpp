// The window's side of the session: its timers and messages, its boxes, and what the session
// tells it to show of the run, the block's size and rate, the channels and the sliders.
#include "Classes/engvalue.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
#include "ui/MainWindowForm.h"
#include "ui/MainWindowTexts.h"
#include "ui/QtText.h"
#include "ui/RateText.h"
#include "ui/controls/ShowRecord.h"
#include "ui/toolbar/RunGroup.h"

#include <QMetaObject>

namespace {

constexpr LocalText kSizeCaption{"Size: ", "Размер:  "};
constexpr LocalText kFreqCaption{"Freq: ", "Частота: "};
// Sizes from here on are written in engineering notation in the size caption; the widest such
// text ("999.9 M") and the widest whole number below them are what the size group keeps room for.
constexpr int kLongBlockSize = 100000;
constexpr int kWidestLongBlockSize = 999900000;

// The size caption's value: the whole number while it is short, else engineering notation
// ("134.2 M"), so that the caption never widens its group past the tool bar.
QString SizeCaptionValue(int language, int size)
{
    if (size < kLongBlockSize)
        return QString::number(size);
    return QString::fromStdString(FormatEngCount(language, size));
}

}  // namespace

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

void TMainWindowForm::ShowSizeAndRate(int size, float rate)
{
    const int language = State.Language;
    const QString caption = QText(kSizeCaption, language);
    GroupBoxSize->SetWidestTitles({caption + SizeCaptionValue(language, kLongBlockSize - 1),
                                   caption + SizeCaptionValue(language, kWidestLongBlockSize)});
    GroupBoxSize->setTitle(caption + SizeCaptionValue(language, size));
    if (rate != 0.0f) {
        GroupBoxFreq->setTitle(QText(kFreqCaption, language) + RateText(language, rate));
        // The size and rate in force (a check, a file, the language): the boxes show them too.
        ShowBlockSizeInForce();
        ShowRateInForce();
    }
    GroupBoxSize->repaint();
    GroupBoxFreq->repaint();
}

void TMainWindowForm::ShowChannelRange(int first, int last)
{
    Settings->SetChannelRange(first, last);
}

void TMainWindowForm::ShowSizeSliderPosition()
{
    State.TrackBarGuard = 1;
    TrackBarSize->SetPosition(State.SizeSliderPosition);
    State.TrackBarGuard = 0;
}

void TMainWindowForm::ShowRateSliderRange()
{
    ShowSliderRange(TrackBarFreq, State.RateSliderMin, State.RateSliderMax, State.RateSliderPosition);
    TrackBarFreq->SetFrequency(std::max(State.RateSliderMax / 10, 1));
}

void TMainWindowForm::ShowSizeSliderRange()
{
    ShowSliderRange(TrackBarSize, State.SizeSliderMin, State.SizeSliderMax, State.SizeSliderPosition);
    const int step = State.SizeSliderMax / 32;
    TrackBarSize->SetFrequency(std::max(step, 1));
    TrackBarSize->setPageStep(step);
    TrackBarSize->setSingleStep(step);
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

void TMainWindowForm::ChannelPairChanged()
{
    ShowChannelPair();
}

void TMainWindowForm::TakeTypedInputRange()
{
    SetManualInputRange(nullptr);
}
