// The driver's capabilities and resource lists: the settings window's device page and the
// main window's acquisition controls rebuilt from what the board offers.
#include "engine/Trace.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/MainWindowTexts.h"
#include "ui/QtText.h"
#include "ui/settings/SettingsTexts.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kMaxListEntries = 4096;  // a list from a driver without its end mark stops here
constexpr int kMaxRanges = 32;
constexpr int kDroppedRange = 5;
constexpr int kLargestBlock = 0x10000000;
constexpr int kDefaultMaxBlock = 0x10000;
constexpr int kDeviceTabImage = 10;  // the device page's picture in the settings window's ImageList1

// Answer of an out code, or fallback when the driver does not answer (result 0).
template <typename T>
T Answer(IADCDevice* device, int code, T fallback)
{
    T value = fallback;
    return device->Param(code, &value) ? value : fallback;
}

template <typename T>
T* ListAnswer(IADCDevice* device, int code)
{
    T* list = nullptr;
    return device->Param(code, &list) ? list : nullptr;
}

QString BaseAddressText(int address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03Xh", static_cast<unsigned>(address));
    return text;
}

std::uint32_t ExtendedWord(const std::uint8_t* record)
{
    return record ? static_cast<std::uint32_t>(record[8]) | static_cast<std::uint32_t>(record[9]) << 8
            | static_cast<std::uint32_t>(record[10]) << 16 | static_cast<std::uint32_t>(record[11]) << 24
                  : 0;
}

QString RangeText(float range)
{
    // The picture "#####.###": up to three decimals, no trailing zeros.
    QString text = QString::number(static_cast<double>(range), 'f', 3);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    return text;
}

}  // namespace

void TMainWindowForm::MakeInterfaces(int flags)
{
    State.RebuildingControls = 1;
    TraceScope trace("MakeInterfaces [%d]", flags);
    struct Guard {
        std::uint8_t& flag;
        ~Guard() { flag = 0; }
    } guard{State.RebuildingControls};

    if (flags & 1) {
        ComboBoxCh->setEnabled(true);
        ComboBoxCh1->setEnabled(true);
        State.BaseList = State.IrqList = State.DrqList = nullptr;
        State.BaseCount = State.IrqCount = State.DrqCount = 0;
        State.DeviceCaps = 0;
        State.AdcBits = 0;
        State.RateList = nullptr;
        State.RateCount = 0;
        State.SizeList = nullptr;
        State.SizeCount = 0;
        State.DeviceMode = 0;
        State.RateMode = 1;
        State.HasRate2Position = State.HasRate4Positions = 0;
        State.SetupIrqIndex = State.SetupDrqIndex = State.DefaultIrqIndex = -1;
        State.PerChannelGains = 0;
        State.SyncLevel = 0;
        for (int c = 0; c < MAX_CHANNELS; ++c) {
            State.ChannelPrehistory[c] = 0;
            State.SyncOffset[c] = 0;
            State.ChannelOffset[c] = 0.0f;
            State.ChannelOffsetShown[c] = 0.0f;
        }
        Settings->ComboBoxBase->ClearItems();
        Settings->ComboBoxIRQ->ClearItems();
        Settings->ComboBoxDRQ->ClearItems();
        Settings->ComboBoxIRQ->setEnabled(false);
        Settings->ComboBoxDRQ->setEnabled(false);
        Settings->CBDifferential->setEnabled(false);
        Settings->CBDifferential->SetChecked(false);
        if (State.ADC)
            QueryDeviceLists();
    }
    if (flags & 2)
        RebuildAcquisitionControls();
    State.RebuildingControls = 0;
    AdaptSettingsToDevice();
}

void TMainWindowForm::QueryDeviceLists()
{
    if (int* bases = ListAnswer<int>(State.ADC, ADCP_BASE_LIST)) {
        int n = 0;
        while (n < kMaxListEntries && bases[n] > 0)
            Settings->ComboBoxBase->AddItem(BaseAddressText(bases[n++]));
        Settings->ComboBoxBase->SetItemIndex(Answer(State.ADC, ADCP_BASE_DEFAULT, 0));
        State.BaseList = bases;
        State.BaseCount = n;
    }
    if (int* irqs = ListAnswer<int>(State.ADC, ADCP_IRQ_LIST)) {
        int n = 0;
        while (n < kMaxListEntries && irqs[n] >= 0)
            Settings->ComboBoxIRQ->AddItem(QString::number(irqs[n++]));
        if (n >= 2) {
            if (irqs[n - 1] == 0) {
                State.DefaultIrqIndex = n - 1;
                Settings->ComboBoxIRQ->SetItemIndex(State.DefaultIrqIndex);
            } else {
                int index = 0;
                Settings->ComboBoxIRQ->SetItemIndex(State.ADC->Param(ADCP_IRQ_DEFAULT, &index) > 0 ? index : 0);
            }
            Settings->ComboBoxIRQ->setEnabled(true);
            State.IrqList = irqs;
            State.IrqCount = n - 1;
        }
    }
    if (int* drqs = ListAnswer<int>(State.ADC, ADCP_DRQ_LIST)) {
        int n = 0;
        while (n < kMaxListEntries && drqs[n] >= 0)
            Settings->ComboBoxDRQ->AddItem(QString::number(drqs[n++]));
        if (n >= 1) {
            Settings->ComboBoxDRQ->SetItemIndex(Answer(State.ADC, ADCP_DRQ_DEFAULT, 0));
            State.DrqList = drqs;
            State.DrqCount = n;
            Settings->ComboBoxDRQ->setEnabled(true);
        }
    }

    if (float* rates = ListAnswer<float>(State.ADC, ADCP_RATE_LIST)) {
        int count = 0;
        State.RateCount = State.ADC->Param(ADCP_RATE_COUNT, &count) > 0 ? count : 0;
        State.RateList = rates;
        State.MaxRate = rates[0];
    } else {
        State.MaxRate = Answer(State.ADC, ADCP_RATE_MAX, 1000.0f);
    }
    State.BurstRate = State.MinBurstRate = 0.5f * State.MaxRate;

    State.AdcBits = Answer(State.ADC, ADCP_BITS, 0);
    if (State.AdcBits == 0)
        State.AdcBits = 8;
    State.SyncInputCount = Answer(State.ADC, ADCP_SYNC_CHANNELS, 2);
    State.DeviceCaps = Answer<std::uint32_t>(State.ADC, ADCP_CAPS, 0);
    if (State.DeviceCaps & ADCCAP_EXTENDED)
        State.DeviceMode = 1;

    State.ReapplyPending = 0;
    State.HasExtCaps = 0;
    State.ExtCaps = nullptr;
    std::uint8_t* record = nullptr;
    if (State.ADC->Param(ADCP_EXT_CAPS, &record) && record) {
        const std::uint32_t word = ExtendedWord(record);
        State.HasChannelSelection = (word & ADCEXT_CHANNEL_SELECTION) != 0;
        State.HasType21Record = (word & ADCEXT_TYPE21) != 0;
        State.HasType25Record = (word & ADCEXT_TYPE25) != 0;
        State.HasMasterSync = (word & ADCEXT_MASTER) != 0;
        if (State.HasType21Record || State.HasType25Record)
            State.DeviceMode = 1;
    } else {
        // Flags of a record that this board does not have must not outlive the board before.
        State.HasType21Record = State.HasType25Record = 0;
        State.HasChannelSelection = State.HasMasterSync = 0;
    }
    SwitchDeviceTabImage();

    if (State.DeviceMode == 1) {
        State.HasRate2Position = (State.DeviceCaps & ADCCAP_RATE_BEYOND_LIST) != 0;
        State.HasRate4Positions = (ExtendedWord(record) & ADCEXT_RATE_2_BEYOND_LIST) != 0;
    }

    float range = 0.0f;
    if (State.ADC->Param(ADCP_INPUT_RANGE, &range) && range != 0.0f) {
        State.DeviceRange = State.DeviceRange2 = range;
        State.ADC->Param(ADCP_INPUT_RANGE2, &State.DeviceRange2);
        AddDeviceRange(range);
        State.InputRange = range;
    } else {
        Settings->ComboBoxSencivity->SetItemIndex(kDroppedRange);
        State.InputRange = State.DeviceRange = State.DeviceRange2 = State.RangeList[kDroppedRange];
    }
    // The scale of the axis and of the read-outs follows the new board's range at once, not
    // only after its first gain change.
    YScaleChange(nullptr);

    State.NeedsType4Record = State.DeviceMode == 0 && (State.DeviceCaps & ADCCAP_TYPE4_RECORD) == ADCCAP_TYPE4_RECORD;
    State.HasDifferential = State.ADC->Param(ADCP_DIFFERENTIAL, nullptr) == 1;
    Settings->CBDifferential->setEnabled(State.HasDifferential);
    Settings->CBDifferential->SetChecked(false);
}

void TMainWindowForm::SwitchDeviceTabImage()
{
    if (!State.DeviceTabImageOk)
        return;
    try {
        TSettingsWindowForm& s = *Settings;
        if (!CopyImageListBitmap(s.ImageList3, State.DeviceMode == 1 ? 1 : 0, s.ImageList1, kDeviceTabImage))
            throw std::runtime_error("device tab picture");
        s.RefreshTabImages();
    } catch (...) {
        // The tabs go without pictures rather than show the wrong one.
        Settings->ImageList1.clear();
        Settings->RefreshTabImages();
        State.DeviceTabImageOk = 0;
    }
}

void TMainWindowForm::AddDeviceRange(float range)
{
    TComboBox* combo = Settings->ComboBoxSencivity;
    const int count = std::clamp(State.RangeCount, 0, kMaxRanges);
    for (int i = 0; i < count; ++i) {
        if (State.RangeList[i] == range) {
            combo->SetItemIndex(i);
            return;
        }
    }
    if (count < kMaxRanges) {
        State.RangeCount = count + 1;
    } else {
        std::copy(State.RangeList + kDroppedRange + 1, State.RangeList + kMaxRanges, State.RangeList + kDroppedRange);
        if (combo->ItemCount() > kDroppedRange)
            combo->removeItem(kDroppedRange);
    }
    State.RangeList[State.RangeCount - 1] = range;
    combo->AddItem(RangeText(range));
    combo->SetItemIndex(combo->ItemCount() - 1);
}

void TMainWindowForm::RebuildAcquisitionControls()
{
    ComboBoxCh->ClearItems();
    ComboBoxCh1->ClearItems();
    ComboBoxView->ClearItems();
    ComboBoxGain->ClearItems();
    State.GainList = nullptr;
    State.GainCount = 0;
    DropGainRows();
    ComboBoxGain->setEnabled(false);
    Settings->SpeedButtonBirstFreq->setEnabled(false);
    State.DeviceChannels = 1;
    TrackBarFreq->setEnabled(State.ADC != nullptr);
    TrackBarSize->setEnabled(State.ADC != nullptr);
    if (!State.ADC)
        return;

    State.AdcBits = Answer(State.ADC, ADCP_BITS, 0);
    if (State.AdcBits == 0)
        State.AdcBits = 8;
    State.ReapplyPending = 0;
    std::uint8_t* record = nullptr;
    State.HasExtCaps = State.ADC->Param(ADCP_EXT_CAPS, &record) > 0;
    State.ExtCaps = State.HasExtCaps ? record : nullptr;
    State.PacketSizeList = nullptr;
    State.PacketSizeCount = 0;
    if (State.HasExtCaps) {
        State.ADC->Param(ADCP_PACKET_SIZE_LIST, &State.PacketSizeList);
        State.ADC->Param(ADCP_PACKET_SIZE_COUNT, &State.PacketSizeCount);
        if (!State.PacketSizeList || State.PacketSizeCount < 0)
            State.PacketSizeCount = 0;
    }
    FillPacketControls();

    BuildChannelLists();
    State.PerChannelGains = (State.DeviceCaps & ADCCAP_PER_CHANNEL_GAINS) && State.DeviceChannels > 1;
    ComboBoxCh->setEnabled(true);
    ComboBoxCh1->setEnabled(true);
    ComboBoxView->setEnabled(true);
    ToolButton8->setEnabled(true);
    if (Settings->CheckBoxPack->isEnabled())
        Settings->SpeedButtonBirstFreq->setEnabled(Settings->CheckBoxPack->Checked());

    int* gains = nullptr;
    int gainCount = 0;
    if (State.ADC->Param(ADCP_GAIN_LIST, &gains) && gains && State.ADC->Param(ADCP_GAIN_COUNT, &gainCount) && gainCount > 0) {
        State.GainList = gains;
        State.GainCount = gainCount;
        ShowGainChoice(true);
    } else {
        ShowGainChoice(false);
    }

    FillRateTrackBar();
    const int maxBlock = Answer(State.ADC, ADCP_MAX_BLOCK, 0);
    State.MaxBlockSize = maxBlock > 0 ? std::min(maxBlock, kLargestBlock) : kDefaultMaxBlock;
    FillSizeTrackBar();

    if (State.SyncOn)
        State.ReinitRequired = 1;
    Check(true);
    State.ChannelCount = 1;
    State.AppliedFirstChannel = 0;
    State.ActualRate = State.SamplingRate > 0.0f ? State.SamplingRate : 1000.0f;
    State.AppliedBlockSize = State.BlockSize > 0 ? State.BlockSize : 1024;
}

void TMainWindowForm::FillPacketControls()
{
    TComboBox* sizes = Settings->ComboBoxPacketSizeList;
    sizes->ClearItems();
    for (int i = 0; i < State.PacketSizeCount && i < kMaxListEntries; ++i)
        sizes->AddItem(QString::number(State.PacketSizeList[i]));
    ShowStoredPacketValues();
    Settings->EditDelay->SetText("0");
}

void TMainWindowForm::ShowStoredPacketValues()
{
    TComboBox* sizes = Settings->ComboBoxPacketSizeList;
    const int index = Settings->StoredPacketSizeIndex;
    sizes->SetItemIndex(index >= 0 && index < sizes->ItemCount() ? index : -1);
    const int power = State.PacketSizeCount - 1 - index;
    TTrackBar* number = Settings->TrackBarPacketNumber;
    if (State.PacketSizeCount > 0 && power >= 0 && power < 31)
        number->SetMax(1 << power);
    number->SetPosition(Settings->StoredPacketNumber);
    Settings->EditPacketNumber->SetText(QString::number(number->Position()));
}

void TMainWindowForm::ShowGainChoice(bool hasGains)
{
    if (hasGains) {
        if (State.PerChannelGains) {
            BuildGainFrames();
        } else {
            DropGainRows();
            ComboBoxGain->ClearItems();
            for (int i = 0; i < State.GainCount && i < kMaxListEntries; ++i)
                ComboBoxGain->AddItem(QString::number(State.GainList[i]));
            ComboBoxGain->SetItemIndex(0);
            ComboBoxGain->setEnabled(true);
        }
        ShowGainsButton(State.PerChannelGains);
    } else {
        DropGainRows();
        ShowGainsButton(false);
        ComboBoxGain->setEnabled(false);
    }
}

void TMainWindowForm::ShowGainsButton(bool perChannel)
{
    ComboBoxGain->setVisible(!perChannel);
    State.GainChoiceShown = !perChannel;
    if (!perChannel) {
        SpeedButtonGains->SetDown(false);
        if (GainsPopup)
            GainsPopup->hide();
    }
    SpeedButtonGains->setVisible(perChannel);
    State.GainsPerChannelShown = perChannel;
}

void TMainWindowForm::FillRateTrackBar()
{
    if (State.RateList) {
        TrackBarFreq->SetMin(0);
        TrackBarFreq->SetMax(State.HasRate4Positions ? State.RateCount + 1 : State.HasRate2Position ? State.RateCount : State.RateCount - 1);
        TrackBarFreq->SetFrequency(1);
        return;
    }
    const float lo = Answer(State.ADC, ADCP_RATE_MIN, 1000.0f);
    float hi = 1000.0f;
    if (State.ADC->Param(ADCP_RATE_MAX, &hi) < 1)
        hi = 1000.0f;
    TrackBarFreq->SetFrequency(std::max(1, static_cast<int>(hi * 0.1f + 0.5f)));
    const int min = static_cast<int>(lo * 0.001f);
    const int max = static_cast<int>(hi * 0.001f);
    TrackBarFreq->SetMin(min != 0 ? min : 1);
    TrackBarFreq->SetMax(max > 0 ? max : 1);
}

void TMainWindowForm::FillSizeTrackBar()
{
    int* sizes = nullptr;
    if (State.ADC->Param(ADCP_SIZE_LIST, &sizes) && sizes) {
        State.SizeList = sizes;
        State.SizeCount = std::max(Answer(State.ADC, ADCP_SIZE_COUNT, 0), 0);
        TrackBarSize->SetMin(0);
        TrackBarSize->SetMax(std::max(State.SizeCount - 1, 0));
        TrackBarSize->SetFrequency(1);
        TrackBarSize->setPageStep(1);
        TrackBarSize->setSingleStep(1);
        if (State.SizeCount > 1) {
            TrackBarSize->SetPosition(0);
        } else {
            State.TrackBarGuard = 1;
            TrackBarSize->SetPosition(0);
            ComboBoxSize->SetItemIndex(0);
            State.TrackBarGuard = 0;
        }
        return;
    }
    TrackBarSize->SetFrequency(State.MaxBlockSize / 16);
    TrackBarSize->SetMax(State.MaxBlockSize);
    TrackBarSize->SetMin(256);
    State.TrackBarGuard = 1;
    TrackBarSize->SetPosition(State.BlockSize);
    ComboBoxSize->SetText(QString::number(State.BlockSize));
    State.TrackBarGuard = 0;
}

int TMainWindowForm::BuildChannelLists()
{
    ComboBoxCh->ClearItems();
    ComboBoxCh1->ClearItems();
    ComboBoxView->ClearItems();
    int n = 1;
    if (State.ADC && State.ADC->Param(ADCP_CHANNELS, &n) && n > 0) {
        n = std::min(n, MAX_CHANNELS);
        State.DeviceChannels = n;
        ComboBoxView->AddItem(QText(ViewAllChannels, State.Language));
        for (int c = 0; c < n; ++c) {
            for (TComboBox* combo : {ComboBoxCh, ComboBoxCh1, ComboBoxView})
                combo->AddItem(QString::number(c));
        }
        State.FirstChannel = std::clamp(State.FirstChannel, 0, n - 1);
        State.ChannelsRequested = 1;
        ComboBoxCh->SetItemIndex(State.FirstChannel);
        ComboBoxCh1->SetItemIndex(State.FirstChannel);
        State.FromChannel = State.ToChannel = State.FirstChannel;
        ComboBoxView->SetItemIndex(0);
        State.ViewChannel = 0;
        Settings->SetChannelRange(State.FirstChannel, State.FirstChannel);
        ShowChannelMenuItems(0, n);
        DrawChannelGlyph(State.FirstChannel);
        ShowChannelMenuItems(State.FirstChannel, n);
    } else {
        n = 1;
    }

    TComboBox* pairs = Settings->cbChannelPairSelect;
    pairs->setEnabled(false);
    pairs->ClearItems();
    State.ChannelPair = 0;
    const QString prefix = QText(ChannelPairPrefix, State.Language);
    if (State.DeviceChannels > 2) {
        for (int i = 0; i < State.DeviceChannels / 2; ++i)
            pairs->AddItem(prefix + QString::number(2 * i) + "-" + QString::number(2 * i + 1));
        pairs->setEnabled(true);
        pairs->SetItemIndex(State.ChannelPair);
    } else {
        pairs->AddItem(prefix + "0-1");
        pairs->SetItemIndex(0);
    }
    ChannelPairChange();
    return n;
}

void TMainWindowForm::BuildGainFrames()
{
    State.ChannelGains.Truncate(0);
    State.AppliedChannelGains.Truncate(0);
    if (!State.GainList || State.GainCount <= 0 || !GainsPopup) {
        DropGainRows();
        return;
    }
    GainsPopup->SetChannelCount(State.DeviceChannels, [this](QObject* sender) { ChannelGainChange(sender); });
    const int gains = std::min(State.GainCount, kMaxListEntries);
    for (int c = 0; c < GainsPopup->RowCount(); ++c) {
        TComboBox* list = GainsPopup->Row(c)->ComboBox1;
        list->ClearItems();
        for (int i = 0; i < gains; ++i)
            list->AddItem(QString::number(State.GainList[i]));
        list->SetItemIndex(0);
        State.ChannelGains.Add(State.GainList[0]);
        State.AppliedChannelGains.Add(State.GainList[0]);
    }
    GainsPopup->SetLanguage(State.Language);
}

void TMainWindowForm::DropGainRows()
{
    State.ChannelGains.Truncate(0);
    State.AppliedChannelGains.Truncate(0);
    if (GainsPopup) {
        GainsPopup->hide();
        GainsPopup->SetChannelCount(0, nullptr);
    }
}
