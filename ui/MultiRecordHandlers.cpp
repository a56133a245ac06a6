// The main window's handlers on the settings window's Multi record page: packets of a size
// from the board's list, as many as the block holds, recorded on one trigger each.
#include "engine/Parameters.h"
#include "engine/TypedValues.h"
#include "engine/texts/LocalText.h"
#include "platform/qt/dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/PopupSliders.h"
#include "ui/QtText.h"
#include "ui/settings/ControlTag.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kEnterKey = 13;
constexpr int kLargestPacketPower = 30;

constexpr LocalText kSyncOffText{"This mode is not supported with synchronization off.",
                                 "Данный режим с выключенной синхронизацией не поддерживается!"};
constexpr LocalText kSyncOffCaption{"Attention", "Предупреждение"};

// The first index of the board's size list whose size holds the block; -1 when none does.
int SizeIndexHolding(const TMainWindowForm& f, std::int64_t size)
{
    const int count = std::min(f.State.SizeCount, kMaxListEntries);
    for (int i = 0; i < count; ++i)
        if (f.State.SizeList[i] >= size)
            return i;
    return -1;
}

// The block size controls moved to a size-list index without requesting another size.
void ShowSizeIndex(TMainWindowForm& f, int index)
{
    f.State.TrackBarGuard = 1;
    f.TrackBarSize->SetPosition(index);
    f.ComboBoxSize->SetItemIndex(index);
    f.State.TrackBarGuard = 0;
}

}  // namespace

void TMainWindowForm::UpdateMultiRecordState(QObject*)
{
    TSettingsWindowForm* s = Settings;
    State.MultiRecord = s->CheckBoxUseMult->Checked() ? 1 : 0;
    const auto enable = [s](bool enabled) {
        for (QWidget* control :
             {static_cast<QWidget*>(s->ComboBoxPacketSizeList), static_cast<QWidget*>(s->EditPacketNumber),
              static_cast<QWidget*>(s->ButtonPacketNumber)})
            control->setEnabled(enabled);
    };
    if (!State.MultiRecord) {
        enable(false);
    } else if (State.SyncOn) {
        enable(true);
    } else {
        s->CheckBoxUseMult->SetChecked(false);
        State.MultiRecord = 0;
        enable(false);
        MessageBox(Handle(), kSyncOffText.For(State.Language), kSyncOffCaption.For(State.Language), MB_OK);
    }
    State.ReinitRequired = 1;
    TrackBarChange(nullptr);
}

void TMainWindowForm::PacketSizeChange(QObject*)
{
    TSettingsWindowForm* s = Settings;
    TTrackBar* number = s->TrackBarPacketNumber;
    const int count = std::clamp(State.PacketSizeCount, 0, kMaxListEntries);
    const int k = State.PacketSizeIndex;
    if (k < 0 || k >= count || k == count - 1) {
        // The largest packet (or none chosen) fills the block by itself.
        number->SetMax(1);
        number->SetPosition(1);
        number->setEnabled(false);
        s->ButtonPacketNumber->setEnabled(false);
    } else {
        number->setEnabled(true);
        s->ButtonPacketNumber->setEnabled(true);
        number->SetMax(1 << std::min(count - 1 - k, kLargestPacketPower));
        number->SetPosition(std::min(number->Position(), number->Max()));
    }
    s->EditPacketNumber->SetText(QString::number(number->Position()));
    State.ReapplyPending = 1;
    const int size = MultiRecordBlockSize(State);
    if (size <= 0)
        return;
    if (State.SizeList && State.SizeCount > 0) {
        const int index = SizeIndexHolding(*this, size);
        ShowSizeIndex(*this, index >= 0 ? index : TrackBarSize->Max());
    }
    TrackBarChange(nullptr);
}

void TMainWindowForm::PacketNumberChange(QObject*)
{
    TSettingsWindowForm* s = Settings;
    State.PacketNumber = s->TrackBarPacketNumber->Position();
    if (!State.MultiRecord || !HorSliderForm)
        return;
    if (HorSliderForm->isVisible() && HorSliderForm->Opener == s->ButtonPacketNumber) {
        const int position = HorSliderForm->TrackBar1->Position();
        s->EditPacketNumber->SetText(QString::number(position));
        s->TrackBarPacketNumber->SetPosition(position);
    }
    const int size = MultiRecordBlockSize(State);
    if (size <= 0)
        return;
    if (State.SizeList && State.SizeCount > 0) {
        const int index = SizeIndexHolding(*this, size);
        if (index < 0)
            return;
        ShowSizeIndex(*this, index);
    }
    Check(true);
    State.ReapplyPending = 1;
}

void TMainWindowForm::PacketNumberKeyPress(QObject*, int key)
{
    if (key != kEnterKey)
        return;
    TSettingsWindowForm* s = Settings;
    TTrackBar* number = s->TrackBarPacketNumber;
    const int n = LeadingInteger(s->EditPacketNumber->Text().toStdString());
    if (n != 0)
        number->SetPosition(std::clamp(n, 1, std::max(number->Max(), 1)));
    s->EditPacketNumber->SetText(QString::number(number->Position()));
    Check(false);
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
    bar->OnChange = nullptr;
    if (slider->isVisible())
        slider->hide();
    slider->MoveAbove(control);
    bar->SetMin(number->Min());
    bar->SetMax(number->Max());
    bar->SetPosition(number->Position());
    bar->SetFrequency(number->Frequency());
    bar->setTickPosition(QSlider::NoTicks);
    SetControlTag(bar, ControlTag(button));
    bar->OnChange = [this](QObject* sender) { PacketNumberChange(sender); };
    slider->Opener = button;
    slider->show();
}
