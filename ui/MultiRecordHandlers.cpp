// The main window's handlers on the settings window's Multi record page (packets of a size from
// the board's list, as many as the block holds, recorded on one trigger each), and the offsets'
// slider buttons and Enter, which the input page reports.
#include "engine/Parameters.h"
#include "engine/ToolBarSliders.h"
#include "engine/TypedValues.h"
#include "engine/texts/LocalText.h"
#include "platform/qt/dialogs.h"
#include "ui/AcquisitionPagesControls.h"
#include "ui/MainWindowForm.h"
#include "ui/PopupSliders.h"
#include "ui/QtText.h"
#include "ui/SizeRateControls.h"
#include "ui/controls/FollowedField.h"
#include "ui/controls/ShowRecord.h"

#include <algorithm>
#include <optional>

namespace {

// PacketNumberKeyPress acts only on this key code, the carriage return; the handler ignores every
// other key.
constexpr int kEnterKey = 13;

constexpr LocalText kSyncOffText{"This mode is not supported with synchronization off.",
                                 "Данный режим с выключенной синхронизацией не поддерживается!"};
constexpr LocalText kSyncOffCaption{"Attention", "Предупреждение"};

// The size slider moved to a size-list index without requesting another size.
void ShowSizeIndex(TMainWindowForm& f, int index)
{
    // ShowSizeSliderPosition takes no argument, so the new index has to be in State before it is
    // called.
    f.State.SizeSliderPosition = index;
    f.SizeAndRate().ShowSizeSliderPosition();
}

}  // namespace

void TMainWindowForm::UpdateMultiRecordState(QObject*)
{
    TSettingsWindowForm* s = Settings;
    // The checkbox's tick is only a request: ApplyMultiRecordState may turn it back off.
    State.MultiRecord = s->CheckBoxUseMult->Checked() ? 1 : 0;
    ApplyMultiRecordState();
}

void TMainWindowForm::ApplyMultiRecordState()
{
    TSettingsWindowForm* s = Settings;
    const auto enable = [s](bool enabled) {
        for (QWidget* control :
             {static_cast<QWidget*>(s->ComboBoxPacketSizeList), static_cast<QWidget*>(s->EditPacketNumber),
              static_cast<QWidget*>(s->ButtonPacketNumber)})
            control->setEnabled(enabled);
    };
    // There are three cases: off disables the packet controls; on with synchronization enables
    // them; on without synchronization turns the mode back off, unticks the box and warns.
    if (!State.MultiRecord) {
        enable(false);
    } else if (State.SyncOn) {
        enable(true);
    } else {
        State.MultiRecord = 0;
        ShowChecked(s->CheckBoxUseMult, false);
        enable(false);
        MessageBox(Handle(), kSyncOffText.For(State.Language), kSyncOffCaption.For(State.Language), MB_OK);
    }
    // Every case marks the parameters for reinitialisation and tells the session, so switching the
    // mode off reaches the board as well as switching it on.
    State.ReinitRequired = 1;
    session_.ParametersChanged();
}

void TMainWindowForm::PacketSizeChange(QObject*)
{
    TSettingsWindowForm* s = Settings;
    TTrackBar* number = s->TrackBarPacketNumber;
    // The largest packet (or none chosen) fills the block by itself.
    const int limit = PacketNumberLimit(State, State.PacketSizeIndex);
    // With a limit of 1 or less there is nothing to choose, so the track bar and its popup button
    // are disabled, though the maximum is still set.
    number->setEnabled(limit > 1);
    s->ButtonPacketNumber->setEnabled(limit > 1);
    number->SetMax(limit);
    // The edit shows the stored packet number as it is; this handler does not clamp it to the new
    // limit.
    s->EditPacketNumber->SetText(QString::number(State.PacketNumber));
    State.ReapplyPending = 1;
    const int size = MultiRecordBlockSize(State);
    // A block size of zero or less returns before the session is told, but ReapplyPending is
    // already set.
    if (size <= 0)
        return;
    if (State.SizeList && State.SizeCount > 0)
        ShowSizeIndex(*this, ListedSizeHolding(State, size).value_or(State.SizeSliderMax));
    session_.ParametersChanged();
}

void TMainWindowForm::PacketNumberChosen(int number, bool fromPopup)
{
    TSettingsWindowForm* s = Settings;
    // The number is stored even when multi-record is off or no popup slider exists; only the
    // follow-up work is skipped.
    State.PacketNumber = number;
    if (!State.MultiRecord || !HorSliderForm)
        return;
    // Only a popup choice has to be copied onto the settings page's edit and track bar; the page's
    // own track bar already shows it.
    if (fromPopup) {
        ShowText(s->EditPacketNumber, QString::number(number));
        ShowSlider(s->TrackBarPacketNumber, number);
    }
    const int size = MultiRecordBlockSize(State);
    if (size <= 0)
        return;
    if (State.SizeList && State.SizeCount > 0) {
        const std::optional<int> index = ListedSizeHolding(State, size);
        // Unlike PacketSizeChange, a block that no listed size holds stops here without Check or
        // ReapplyPending.
        if (!index)
            return;
        ShowSizeIndex(*this, *index);
    }
    session_.Check(true);
    State.ReapplyPending = 1;
}

void TMainWindowForm::PacketNumberKeyPress(QObject*, int key)
{
    if (key != kEnterKey)
        return;
    TSettingsWindowForm* s = Settings;
    // Worked example with a limit of 32: typing "70" shows 32 on the slider and chooses 32, and
    // "-5" becomes 1. Text with no leading number gives 0, which changes nothing.
    const int n = LeadingInteger(s->EditPacketNumber->Text().toStdString());
    const int number = std::clamp(n, 1, PacketNumberLimit(State, State.PacketSizeIndex));
    if (n != 0) {
        ShowSlider(s->TrackBarPacketNumber, number);
        if (number != State.PacketNumber)
            PacketNumberChosen(number, false);
    }
    // The edit is always rewritten from State, so a clamped or rejected entry is replaced by the
    // number in use.
    s->EditPacketNumber->SetText(QString::number(State.PacketNumber));
    session_.Check(false);
    State.ReapplyPending = 1;
}

void TMainWindowForm::PacketNumberSliderClick(QObject* button)
{
    THorSliderForm* slider = HorSliderForm;
    auto* control = qobject_cast<QWidget*>(button);
    if (!slider || !control)
        return;
    const TTrackBar* number = Settings->TrackBarPacketNumber;
    TTrackBar* bar = slider->TrackBar1;
    // The handler is detached while the range and position are set, so that setting them does not
    // report a choice; it is attached again below.
    bar->OnChange = nullptr;
    if (slider->isVisible())
        slider->hide();
    slider->MoveAbove(control);
    bar->SetMin(1);
    bar->SetMax(PacketNumberLimit(State, State.PacketSizeIndex));
    bar->SetPosition(State.PacketNumber);
    bar->SetFrequency(number->Frequency());
    bar->setTickPosition(QSlider::NoTicks);
    bar->OnChange = [this, bar](QObject*) { PacketNumberChosen(bar->Position(), true); };
    // The popup records which button opened it.
    slider->Opener = button;
    slider->show();
}

void TMainWindowForm::InstallAcquisitionSettingsHandlers()
{
    TSettingsWindowForm* s = Settings;
    s->TabSheetInput->OnOffsetSliderClicked = [this](int input, QWidget* button) {
        // Input 0 takes the first offset and any other input the second.
        acquisitionPages_->ShowTriggerSlider(input == 0 ? TriggerValue::Offset0 : TriggerValue::Offset1, button);
    };
    s->TabSheetInput->OnOffsetEntered = [this] { session_.TriggerValuesEntered(); };

    s->CheckBoxUseMult->OnClick = [this](QObject* sender) { UpdateMultiRecordState(sender); };
    s->ComboBoxPacketSizeList->OnChange = [this](QObject* sender) { PacketSizeChange(sender); };
    s->TrackBarPacketNumber->OnChange = [this, s](QObject*) {
        PacketNumberChosen(s->TrackBarPacketNumber->Position(), false);
    };
    s->EditPacketNumber->OnKeyPress = [this](QObject* sender, int key) { PacketNumberKeyPress(sender, key); };
    s->ButtonPacketNumber->OnClick = [this](QObject* sender) { PacketNumberSliderClick(sender); };

    // Enter on the Multi record page is handled as a change of packet size.
    s->OnMultiRecordEnter = [this](QObject* sender) { PacketSizeChange(sender); };

    FollowChoiceLists();
    // This applies the checkbox's current tick once, as a click would, so the controls' enabling
    // matches the state from the start.
    UpdateMultiRecordState(nullptr);
}

// A list box tells its handler only of the user's choice: the field it keeps follows the box's
// own item, whoever chooses it (a handler, the configuration, a board's lists filled in).
void TMainWindowForm::FollowChoiceLists()
{
    // FollowIndex keeps State.PacketSizeIndex equal to the combo's current item.
    FollowIndex(Settings->ComboBoxPacketSizeList, State.PacketSizeIndex);
}
