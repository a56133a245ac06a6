// The main window's handlers on the settings window's Sync page and on the five
// trigger and offset values with their horizontal pop-up slider. A handler first writes the
// choice its control shows into the record field the board's records are built from. A change
// the board must take again sets ReinitRequired (initialise again) or ReapplyPending (apply
// again) for Go and ends in TrackBarChange, so that while running it reaches the board before
// the next block, and when stopped at the next start.
#include "engine/Capabilities.h"
#include "engine/ConfigKeys.h"
#include "engine/ConfigRanges.h"
#include "engine/TypedValues.h"
#include "engine/texts/LocalText.h"
#include "ui/MainWindowForm.h"
#include "ui/PopupSliders.h"
#include "ui/QtText.h"
#include "ui/controls/FollowedField.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/ControlTag.h"

#include <algorithm>

namespace {

constexpr int kEnterKey = 13;
constexpr int kMaxPair = MAX_CHANNELS / 2 - 1;
constexpr int kSliderTicks = 10;

// The records of HorSliderRanges, by the tag of their slider button.
enum SliderRange { kSyncLevel, kPrehistory, kSyncDelay, kOffset0, kOffset1, kRangeCount };

// Trigger level and offsets are codes -128..127 wherever they are typed, loaded or saved;
// the sliders stop at the same top, since 128 does not fit the level byte of a board that
// counts over all channels (it would wrap to the bottom of the range).
constexpr int kLevelMin = key_range::BoardLevel.Min();
constexpr int kLevelMax = key_range::BoardLevel.Max();
// The pop-up slider's last prehistory step; a typed prehistory is taken in the board's units,
// within the key's range, and the board's check corrects it.
constexpr int kPrehistorySliderMax = 15;

constexpr LocalText kSyncSourceChannel{"Chan ", "Вход "};  // followed by the channel
constexpr LocalText kSyncSourceExternal{"Ext", "Внешняя"};
constexpr LocalText kSyncSourceMaster{"Master", "Ведущая"};

int ClampedPair(int pair)
{
    return std::clamp(pair, 0, kMaxPair);
}

int ClampedChannel(int channel)
{
    return std::clamp(channel, 0, MAX_CHANNELS - 1);
}

// The member a slider range sets.
int& RangeMember(TMainWindowForm& f, int range)
{
    const int pair = ClampedPair(f.State.ChannelPair);
    switch (range) {
    case kPrehistory: return f.State.Prehistory;
    case kSyncDelay: return f.State.SyncDelay;
    case kOffset0: return f.State.InputOffset[2 * pair];
    case kOffset1: return f.State.InputOffset[2 * pair + 1];
    default: return f.State.SyncLevel;
    }
}

}  // namespace

// ===== Installation =====

void TMainWindowForm::InstallAcquisitionSettingsHandlers()
{
    TSettingsWindowForm* s = Settings;
    s->RadioGroupSyncSrc->OnClick = [this](QObject* sender) { SyncSourceChange(sender); };
    s->RadioGroupFSW->OnClick = [this](QObject* sender) { FrequencySwitchClick(sender); };
    s->RGISSync->OnClick = [this](QObject* sender) { AcSyncClick(sender); };
    for (TBitBtn* button : {s->ButtonSetLevel, s->ButtonSetPrehist, s->ButtonSetDelay})
        button->OnClick = [this](QObject* sender) { ShowHorSlider(sender); };
    for (TEdit* edit : {s->EditSyncLevel, s->EditPrehist, s->EditDelay})
        edit->OnKeyPress = [this](QObject* sender, int key) { SettingsEditKeyPress(sender, key); };
    s->TabSheetInput->OnOffsetSliderClicked = [this](QWidget* button) { ShowHorSlider(button); };
    s->TabSheetInput->OnOffsetEntered = [this] { SettingsEditKeyPress(nullptr, kEnterKey); };
    s->EditDelay->OnChange = [this](QObject*) { TypedSyncDelayChange(); };
    for (TComboBox* combo : {s->ComboBoxExtSyncGain, s->ComboBoxExCb1, s->ComboBoxExCb3})
        combo->OnChange = [this](QObject* sender) { ExtSyncParamChange(sender); };

    s->CheckBoxUseMult->OnClick = [this](QObject* sender) { UpdateMultiRecordState(sender); };
    s->ComboBoxPacketSizeList->OnChange = [this](QObject* sender) { PacketSizeChange(sender); };
    s->TrackBarPacketNumber->OnChange = [this, s](QObject*) {
        PacketNumberChosen(s->TrackBarPacketNumber->Position(), false);
    };
    s->EditPacketNumber->OnKeyPress = [this](QObject* sender, int key) { PacketNumberKeyPress(sender, key); };
    s->ButtonPacketNumber->OnClick = [this](QObject* sender) { PacketNumberSliderClick(sender); };

    s->OnFillExtSyncGains = [this](int input) { session_.FillExtSyncGains(input); };
    s->OnMultiRecordEnter = [this](QObject* sender) { PacketSizeChange(sender); };

    FollowChoiceLists();
    FillHorSliderRanges();
    UpdateMultiRecordState(nullptr);
}

// A list box tells its handler only of the user's choice: the field it keeps follows the box's
// own item, whoever chooses it (a handler, the configuration, a board's lists filled in).
void TMainWindowForm::FollowChoiceLists()
{
    TSettingsWindowForm* s = Settings;
    FollowIndex(s->ComboBoxPacketSizeList, State.PacketSizeIndex);
    FollowIndex(s->ComboBoxExtSyncGain, State.ExtSyncGainIndex);
    // The list holds the filters the board offers: its items are not the filters' numbers.
    const auto followFilter = [this](int item) { State.InputFilter = InputFilterOfItem(State.ExtCaps, item); };
    followFilter(s->ComboBoxExCb1->ItemIndex());
    connect(s->ComboBoxExCb1, &QComboBox::currentIndexChanged, this, followFilter);
    FollowIndex(s->ComboBoxExCb3, State.SyncHysteresis);
}

void TMainWindowForm::FillHorSliderRanges()
{
    TSettingsWindowForm* s = Settings;
    HorSliderRanges[kSyncLevel] = {kLevelMin, kLevelMax, kSyncLevel, s->EditSyncLevel};
    HorSliderRanges[kPrehistory] = {0, kPrehistorySliderMax, kPrehistory, s->EditPrehist};
    HorSliderRanges[kSyncDelay] = {0, KeyRange(CfgSyncDelay).Max(), kSyncDelay, s->EditDelay};
    // The offsets are shown by their page.
    HorSliderRanges[kOffset0] = {kLevelMin, kLevelMax, kOffset0, nullptr};
    HorSliderRanges[kOffset1] = {kLevelMin, kLevelMax, kOffset1, nullptr};
}

void TMainWindowForm::ReadEditInt(TEdit* edit, int* value, int min, int max)
{
    int v = LeadingInteger(edit->Text().toStdString());
    if (v < min)
        v = min;
    else if (v > max)
        v = max;
    *value = v;
    edit->SetText(QString::number(v));
}

// ===== Sync page =====

void TMainWindowForm::SyncSourceChange(QObject*)
{
    TSettingsWindowForm* s = Settings;
    State.SyncSourceIndex = s->RadioGroupSyncSrc->ItemIndex();
    ApplySyncSource();
}

void TMainWindowForm::ApplySyncSource()
{
    TSettingsWindowForm* s = Settings;
    State.SyncSourceChoices = s->RadioGroupSyncSrc->ItemCount();
    // Nothing chosen counts as the first item, as the parameter records take it.
    const int i = std::max(State.SyncSourceIndex, 0);
    const bool external = i == State.SyncInputCount;
    if (i < State.SyncInputCount) {
        State.SyncChannel = ClampedChannel(i);
        if (State.ChannelToolType == 0)
            DrawChannelGlyph(State.SyncChannel);
    }
    s->GroupBoxInputSync->setEnabled(external);
    s->GroupBoxInputSync->setVisible(external);
    State.ReinitRequired = 1;
    TrackBarChange(nullptr);
}

void TMainWindowForm::SettingsChanged(QObject*)
{
    State.ReinitRequired = 1;
    TrackBarChange(nullptr);
}

void TMainWindowForm::FrequencySwitchClick(QObject* sender)
{
    State.FrequencySwitch = Settings->RadioGroupFSW->ItemIndex();
    SettingsChanged(sender);
}

void TMainWindowForm::AcSyncClick(QObject* sender)
{
    State.AcSync = Settings->RGISSync->ItemIndex() == 1 ? 1 : 0;
    SettingsChanged(sender);
}

// What the delay edit holds goes to the board as it is typed, before Enter takes it as the
// delay; text that is no whole number counts as 0.
void TMainWindowForm::TypedSyncDelayChange()
{
    bool ok = false;
    const int typed = Settings->EditDelay->Text().trimmed().toInt(&ok);
    State.TypedSyncDelay = ok ? typed : 0;
}

QStringList TMainWindowForm::SyncSourceItems(int language) const
{
    const int channels = std::clamp(State.SyncInputCount, 0, MAX_CHANNELS);
    QStringList items;
    for (int i = 0; i < channels; ++i)
        items << QText(kSyncSourceChannel, language) + QString::number(i);
    items << QText(kSyncSourceExternal, language);
    if (State.HasMasterSync)
        items << QText(kSyncSourceMaster, language);
    return items;
}

void TMainWindowForm::FillSyncSourceList()
{
    TRadioGroup* group = Settings->RadioGroupSyncSrc;
    const QStringList items = SyncSourceItems(State.Language);
    if (State.SyncSourceIndex < 0 || State.SyncSourceIndex >= items.size())
        State.SyncSourceIndex = 0;
    group->SetItems(items);
    ShowIndex(group, State.SyncSourceIndex);
    ApplySyncSource();
}

void TMainWindowForm::ExtSyncParamChange(QObject*)
{
    State.ReapplyPending = 1;
    TrackBarChange(nullptr);
}

void TMainWindowForm::ShowExtSyncGains()
{
    TComboBox* combo = Settings->ComboBoxExtSyncGain;
    combo->ClearItems();
    for (int i = 0; i < State.ExtSyncGainCount; ++i)
        combo->AddItem(QString::number(State.ExtSyncGain[i]));
    combo->SetItemIndex(0);
}

// ===== Trigger and offset values =====

void TMainWindowForm::ShowHorSlider(QObject* button)
{
    THorSliderForm* slider = HorSliderForm;
    auto* control = qobject_cast<QWidget*>(button);
    if (!slider || !control)
        return;
    TTrackBar* bar = slider->TrackBar1;
    bar->OnChange = nullptr;
    if (slider->isVisible()) {
        slider->hide();
        // A second click on the same button closes the slider.
        if (slider->Opener == button)
            return;
    } else if (slider->TakeClosedByOpener(button)) {
        return;  // the press on the button took the activation and so closed the slider
    }
    const int tag = ControlTag(button);
    if (tag < 0 || tag >= kRangeCount)
        return;
    slider->MoveAbove(control);
    // The last prehistory step is not offered while the size slider is at its smallest size.
    HorSliderRanges[kPrehistory].Max =
        State.SizeSliderPosition == State.SizeSliderMin ? kPrehistorySliderMax - 1 : kPrehistorySliderMax;
    const HorSliderRange& r = HorSliderRanges[tag];
    bar->SetMin(r.Min);
    bar->SetMax(r.Max);
    bar->SetPosition(RangeMember(*this, tag));
    bar->SetFrequency(std::max((r.Max - r.Min) / kSliderTicks, 1));
    SetControlTag(bar, tag);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setPageStep(2);
    bar->setSingleStep(1);
    bar->OnChange = [this](QObject* sender) { HorSliderChange(sender); };
    slider->Opener = button;
    slider->show();
}

void TMainWindowForm::HorSliderChange(QObject* trackBar)
{
    auto* bar = qobject_cast<TTrackBar*>(trackBar);
    const int tag = ControlTag(trackBar);
    if (!bar || tag < 0 || tag >= kRangeCount)
        return;
    const HorSliderRange& r = HorSliderRanges[tag];
    const int position = bar->Position();
    State.ChannelPair = ClampedPair(State.ChannelPair);
    int& member = RangeMember(*this, tag);
    // A jump of exactly five (a page of the keyboard or the wheel) is taken as one step; the
    // move back runs this handler again with that step.
    if (position - member == 5 || position - member == -5) {
        bar->SetPosition(member + (position > member ? 1 : -1));
        return;
    }
    member = position;
    if (tag == kPrehistory)
        State.ChannelPrehistory[ClampedChannel(State.SyncChannel)] = position;
    if (auto* edit = qobject_cast<TEdit*>(r.Edit))
        edit->SetText(QString::number(position));
    else
        Settings->TabSheetInput->Show(State);
    if (HorSliderForm)
        HorSliderForm->FormActivate();
    State.ReinitRequired = 1;
    TrackBarChange(nullptr);
}

void TMainWindowForm::SettingsEditKeyPress(QObject*, int key)
{
    if (key != kEnterKey)
        return;
    TSettingsWindowForm* s = Settings;
    State.ChannelPair = ClampedPair(State.ChannelPair);
    ReadEditInt(s->EditSyncLevel, &State.SyncLevel, kLevelMin, kLevelMax);
    ReadEditInt(s->EditPrehist, &State.Prehistory, 0, KeyRange(CfgPrehistory).Max());
    // A board whose hysteresis stands in for the delay takes no more than its slider offers.
    const int delayMax = HorSliderRanges[kSyncDelay].Max;
    const int keyDelayMax = KeyRange(CfgSyncDelay).Max();
    ReadEditInt(s->EditDelay, &State.SyncDelay, 0, delayMax > 0 && delayMax < keyDelayMax ? delayMax : keyDelayMax);
    for (int input = 0; input < 2; ++input) {
        int& offset = State.InputOffset[2 * State.ChannelPair + input];
        offset = std::clamp(offset, kLevelMin, kLevelMax);
    }
    s->TabSheetInput->Show(State);
    State.ChannelPrehistory[ClampedChannel(State.SyncChannel)] = State.Prehistory;
    State.ReinitRequired = 1;
    SyncSourceChange(nullptr);
}
