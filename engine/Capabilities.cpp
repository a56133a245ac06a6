// The driver's capabilities and resource lists: the settings window's device page and the
// main window's acquisition controls rebuilt from what the board offers.
#include "engine/Trace.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/MainWindowTexts.h"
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
    RebuildingControls = 1;
    TraceScope trace("MakeInterfaces [%d]", flags);
    struct Guard {
        std::uint8_t& flag;
        ~Guard() { flag = 0; }
    } guard{RebuildingControls};

    if (flags & 1) {
        ComboBoxCh->setEnabled(true);
        ComboBoxCh1->setEnabled(true);
        BaseList = IrqList = DrqList = nullptr;
        BaseCount = IrqCount = DrqCount = 0;
        DeviceCaps = 0;
        AdcBits = 0;
        RateList = nullptr;
        RateCount = 0;
        SizeList = nullptr;
        SizeCount = 0;
        DeviceMode = 0;
        RateMode = 1;
        HasRate2Position = HasRate4Positions = 0;
        SetupIrqIndex = SetupDrqIndex = DefaultIrqIndex = -1;
        PerChannelGains = 0;
        SyncLevel = 0;
        for (int c = 0; c < MAX_CHANNELS; ++c) {
            ChannelPrehistory[c] = 0;
            SyncOffset[c] = 0;
            ChannelOffset[c] = 0.0f;
            ChannelOffsetShown[c] = 0.0f;
        }
        Settings->ComboBoxBase->ClearItems();
        Settings->ComboBoxIRQ->ClearItems();
        Settings->ComboBoxDRQ->ClearItems();
        Settings->ComboBoxIRQ->setEnabled(false);
        Settings->ComboBoxDRQ->setEnabled(false);
        Settings->CBDifferential->setEnabled(false);
        Settings->CBDifferential->SetChecked(false);
        if (ADC)
            QueryDeviceLists();
    }
    if (flags & 2)
        RebuildAcquisitionControls();
    RebuildingControls = 0;
    AdaptSettingsToDevice();
}

void TMainWindowForm::QueryDeviceLists()
{
    if (int* bases = ListAnswer<int>(ADC, ADCP_BASE_LIST)) {
        int n = 0;
        while (n < kMaxListEntries && bases[n] > 0)
            Settings->ComboBoxBase->AddItem(BaseAddressText(bases[n++]));
        Settings->ComboBoxBase->SetItemIndex(Answer(ADC, ADCP_BASE_DEFAULT, 0));
        BaseList = bases;
        BaseCount = n;
    }
    if (int* irqs = ListAnswer<int>(ADC, ADCP_IRQ_LIST)) {
        int n = 0;
        while (n < kMaxListEntries && irqs[n] >= 0)
            Settings->ComboBoxIRQ->AddItem(QString::number(irqs[n++]));
        if (n >= 2) {
            if (irqs[n - 1] == 0) {
                DefaultIrqIndex = n - 1;
                Settings->ComboBoxIRQ->SetItemIndex(DefaultIrqIndex);
            } else {
                int index = 0;
                Settings->ComboBoxIRQ->SetItemIndex(ADC->Param(ADCP_IRQ_DEFAULT, &index) > 0 ? index : 0);
            }
            Settings->ComboBoxIRQ->setEnabled(true);
            IrqList = irqs;
            IrqCount = n - 1;
        }
    }
    if (int* drqs = ListAnswer<int>(ADC, ADCP_DRQ_LIST)) {
        int n = 0;
        while (n < kMaxListEntries && drqs[n] >= 0)
            Settings->ComboBoxDRQ->AddItem(QString::number(drqs[n++]));
        if (n >= 1) {
            Settings->ComboBoxDRQ->SetItemIndex(Answer(ADC, ADCP_DRQ_DEFAULT, 0));
            DrqList = drqs;
            DrqCount = n;
            Settings->ComboBoxDRQ->setEnabled(true);
        }
    }

    if (float* rates = ListAnswer<float>(ADC, ADCP_RATE_LIST)) {
        int count = 0;
        RateCount = ADC->Param(ADCP_RATE_COUNT, &count) > 0 ? count : 0;
        RateList = rates;
        MaxRate = rates[0];
    } else {
        MaxRate = Answer(ADC, ADCP_RATE_MAX, 1000.0f);
    }
    BurstRate = MinBurstRate = 0.5f * MaxRate;

    AdcBits = Answer(ADC, ADCP_BITS, 0);
    if (AdcBits == 0)
        AdcBits = 8;
    SyncInputCount = Answer(ADC, ADCP_SYNC_CHANNELS, 2);
    DeviceCaps = Answer<std::uint32_t>(ADC, ADCP_CAPS, 0);
    if (DeviceCaps & ADCCAP_EXTENDED)
        DeviceMode = 1;

    ReapplyPending = 0;
    HasExtCaps = 0;
    ExtCaps = nullptr;
    std::uint8_t* record = nullptr;
    if (ADC->Param(ADCP_EXT_CAPS, &record) && record) {
        const std::uint32_t word = ExtendedWord(record);
        HasChannelSelection = (word & ADCEXT_CHANNEL_SELECTION) != 0;
        HasType21Record = (word & ADCEXT_TYPE21) != 0;
        HasType25Record = (word & ADCEXT_TYPE25) != 0;
        HasMasterSync = (word & ADCEXT_MASTER) != 0;
        if (HasType21Record || HasType25Record)
            DeviceMode = 1;
    } else {
        // Flags of a record that this board does not have must not outlive the board before.
        HasType21Record = HasType25Record = 0;
        HasChannelSelection = HasMasterSync = 0;
    }
    SwitchDeviceTabImage();

    if (DeviceMode == 1) {
        HasRate2Position = (DeviceCaps & ADCCAP_RATE_BEYOND_LIST) != 0;
        HasRate4Positions = (ExtendedWord(record) & ADCEXT_RATE_2_BEYOND_LIST) != 0;
    }

    float range = 0.0f;
    if (ADC->Param(ADCP_INPUT_RANGE, &range) && range != 0.0f) {
        DeviceRange = DeviceRange2 = range;
        ADC->Param(ADCP_INPUT_RANGE2, &DeviceRange2);
        AddDeviceRange(range);
        InputRange = range;
    } else {
        Settings->ComboBoxSencivity->SetItemIndex(kDroppedRange);
        InputRange = DeviceRange = DeviceRange2 = RangeList[kDroppedRange];
    }
    // The scale of the axis and of the read-outs follows the new board's range at once, not
    // only after its first gain change.
    YScaleChange(nullptr);

    NeedsType4Record = DeviceMode == 0 && (DeviceCaps & ADCCAP_TYPE4_RECORD) == ADCCAP_TYPE4_RECORD;
    HasDifferential = ADC->Param(ADCP_DIFFERENTIAL, nullptr) == 1;
    Settings->CBDifferential->setEnabled(HasDifferential);
    Settings->CBDifferential->SetChecked(false);
}

void TMainWindowForm::SwitchDeviceTabImage()
{
    if (!DeviceTabImageOk)
        return;
    try {
        TSettingsWindowForm& s = *Settings;
        if (!CopyImageListBitmap(s.ImageList3, DeviceMode == 1 ? 1 : 0, s.ImageList1, kDeviceTabImage))
            throw std::runtime_error("device tab picture");
        s.RefreshTabImages();
    } catch (...) {
        // The tabs go without pictures rather than show the wrong one.
        Settings->ImageList1.clear();
        Settings->RefreshTabImages();
        DeviceTabImageOk = 0;
    }
}

void TMainWindowForm::AddDeviceRange(float range)
{
    TComboBox* combo = Settings->ComboBoxSencivity;
    const int count = std::clamp(RangeCount, 0, kMaxRanges);
    for (int i = 0; i < count; ++i) {
        if (RangeList[i] == range) {
            combo->SetItemIndex(i);
            return;
        }
    }
    if (count < kMaxRanges) {
        RangeCount = count + 1;
    } else {
        std::copy(RangeList + kDroppedRange + 1, RangeList + kMaxRanges, RangeList + kDroppedRange);
        if (combo->ItemCount() > kDroppedRange)
            combo->removeItem(kDroppedRange);
    }
    RangeList[RangeCount - 1] = range;
    combo->AddItem(RangeText(range));
    combo->SetItemIndex(combo->ItemCount() - 1);
}

void TMainWindowForm::RebuildAcquisitionControls()
{
    ComboBoxCh->ClearItems();
    ComboBoxCh1->ClearItems();
    ComboBoxView->ClearItems();
    ComboBoxGain->ClearItems();
    GainList = nullptr;
    GainCount = 0;
    DropGainRows();
    ComboBoxGain->setEnabled(false);
    Settings->SpeedButtonBirstFreq->setEnabled(false);
    DeviceChannels = 1;
    TrackBarFreq->setEnabled(ADC != nullptr);
    TrackBarSize->setEnabled(ADC != nullptr);
    if (!ADC)
        return;

    AdcBits = Answer(ADC, ADCP_BITS, 0);
    if (AdcBits == 0)
        AdcBits = 8;
    ReapplyPending = 0;
    std::uint8_t* record = nullptr;
    HasExtCaps = ADC->Param(ADCP_EXT_CAPS, &record) > 0;
    ExtCaps = HasExtCaps ? record : nullptr;
    PacketSizeList = nullptr;
    PacketSizeCount = 0;
    if (HasExtCaps) {
        ADC->Param(ADCP_PACKET_SIZE_LIST, &PacketSizeList);
        ADC->Param(ADCP_PACKET_SIZE_COUNT, &PacketSizeCount);
        if (!PacketSizeList || PacketSizeCount < 0)
            PacketSizeCount = 0;
    }
    FillPacketControls();

    BuildChannelLists();
    PerChannelGains = (DeviceCaps & ADCCAP_PER_CHANNEL_GAINS) && DeviceChannels > 1;
    ComboBoxCh->setEnabled(true);
    ComboBoxCh1->setEnabled(true);
    ComboBoxView->setEnabled(true);
    ToolButton8->setEnabled(true);
    if (Settings->CheckBoxPack->isEnabled())
        Settings->SpeedButtonBirstFreq->setEnabled(Settings->CheckBoxPack->Checked());

    int* gains = nullptr;
    int gainCount = 0;
    if (ADC->Param(ADCP_GAIN_LIST, &gains) && gains && ADC->Param(ADCP_GAIN_COUNT, &gainCount) && gainCount > 0) {
        GainList = gains;
        GainCount = gainCount;
        ShowGainChoice(true);
    } else {
        ShowGainChoice(false);
    }

    FillRateTrackBar();
    const int maxBlock = Answer(ADC, ADCP_MAX_BLOCK, 0);
    MaxBlockSize = maxBlock > 0 ? std::min(maxBlock, kLargestBlock) : kDefaultMaxBlock;
    FillSizeTrackBar();

    if (SyncOn)
        ReinitRequired = 1;
    Check(true);
    ChannelCount = 1;
    AppliedFirstChannel = 0;
    ActualRate = SamplingRate > 0.0f ? SamplingRate : 1000.0f;
    AppliedBlockSize = BlockSize > 0 ? BlockSize : 1024;
}

void TMainWindowForm::FillPacketControls()
{
    TComboBox* sizes = Settings->ComboBoxPacketSizeList;
    sizes->ClearItems();
    for (int i = 0; i < PacketSizeCount && i < kMaxListEntries; ++i)
        sizes->AddItem(QString::number(PacketSizeList[i]));
    ShowStoredPacketValues();
    Settings->EditDelay->SetText("0");
}

void TMainWindowForm::ShowStoredPacketValues()
{
    TComboBox* sizes = Settings->ComboBoxPacketSizeList;
    const int index = Settings->StoredPacketSizeIndex;
    sizes->SetItemIndex(index >= 0 && index < sizes->ItemCount() ? index : -1);
    const int power = PacketSizeCount - 1 - index;
    TTrackBar* number = Settings->TrackBarPacketNumber;
    if (PacketSizeCount > 0 && power >= 0 && power < 31)
        number->SetMax(1 << power);
    number->SetPosition(Settings->StoredPacketNumber);
    Settings->EditPacketNumber->SetText(QString::number(number->Position()));
}

void TMainWindowForm::ShowGainChoice(bool hasGains)
{
    if (hasGains) {
        if (PerChannelGains) {
            BuildGainFrames();
        } else {
            DropGainRows();
            ComboBoxGain->ClearItems();
            for (int i = 0; i < GainCount && i < kMaxListEntries; ++i)
                ComboBoxGain->AddItem(QString::number(GainList[i]));
            ComboBoxGain->SetItemIndex(0);
            ComboBoxGain->setEnabled(true);
        }
        ShowGainsButton(PerChannelGains);
    } else {
        DropGainRows();
        ShowGainsButton(false);
        ComboBoxGain->setEnabled(false);
    }
}

void TMainWindowForm::ShowGainsButton(bool perChannel)
{
    ComboBoxGain->setVisible(!perChannel);
    if (!perChannel) {
        SpeedButtonGains->SetDown(false);
        if (GainsPopup)
            GainsPopup->hide();
    }
    SpeedButtonGains->setVisible(perChannel);
}

void TMainWindowForm::FillRateTrackBar()
{
    if (RateList) {
        TrackBarFreq->SetMin(0);
        TrackBarFreq->SetMax(HasRate4Positions ? RateCount + 1 : HasRate2Position ? RateCount : RateCount - 1);
        TrackBarFreq->SetFrequency(1);
        return;
    }
    const float lo = Answer(ADC, ADCP_RATE_MIN, 1000.0f);
    float hi = 1000.0f;
    if (ADC->Param(ADCP_RATE_MAX, &hi) < 1)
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
    if (ADC->Param(ADCP_SIZE_LIST, &sizes) && sizes) {
        SizeList = sizes;
        SizeCount = std::max(Answer(ADC, ADCP_SIZE_COUNT, 0), 0);
        TrackBarSize->SetMin(0);
        TrackBarSize->SetMax(std::max(SizeCount - 1, 0));
        TrackBarSize->SetFrequency(1);
        TrackBarSize->setPageStep(1);
        TrackBarSize->setSingleStep(1);
        if (SizeCount > 1) {
            TrackBarSize->SetPosition(0);
        } else {
            TrackBarGuard = 1;
            TrackBarSize->SetPosition(0);
            ComboBoxSize->SetItemIndex(0);
            TrackBarGuard = 0;
        }
        return;
    }
    TrackBarSize->SetFrequency(MaxBlockSize / 16);
    TrackBarSize->SetMax(MaxBlockSize);
    TrackBarSize->SetMin(256);
    TrackBarGuard = 1;
    TrackBarSize->SetPosition(BlockSize);
    ComboBoxSize->SetText(QString::number(BlockSize));
    TrackBarGuard = 0;
}

int TMainWindowForm::BuildChannelLists()
{
    ComboBoxCh->ClearItems();
    ComboBoxCh1->ClearItems();
    ComboBoxView->ClearItems();
    int n = 1;
    if (ADC && ADC->Param(ADCP_CHANNELS, &n) && n > 0) {
        n = std::min(n, MAX_CHANNELS);
        DeviceChannels = n;
        ComboBoxView->AddItem(ViewAllChannels.Text(Language));
        for (int c = 0; c < n; ++c) {
            for (TComboBox* combo : {ComboBoxCh, ComboBoxCh1, ComboBoxView})
                combo->AddItem(QString::number(c));
        }
        FirstChannel = std::clamp(FirstChannel, 0, n - 1);
        ChannelsRequested = 1;
        ComboBoxCh->SetItemIndex(FirstChannel);
        ComboBoxCh1->SetItemIndex(FirstChannel);
        FromChannel = ToChannel = FirstChannel;
        ComboBoxView->SetItemIndex(0);
        ViewChannel = 0;
        Settings->SetChannelRange(FirstChannel, FirstChannel);
        ShowChannelMenuItems(0, n);
        DrawChannelGlyph(FirstChannel);
        ShowChannelMenuItems(FirstChannel, n);
    } else {
        n = 1;
    }

    TComboBox* pairs = Settings->cbChannelPairSelect;
    pairs->setEnabled(false);
    pairs->ClearItems();
    ChannelPair = 0;
    const QString prefix = ChannelPairPrefix.Text(Language);
    if (DeviceChannels > 2) {
        for (int i = 0; i < DeviceChannels / 2; ++i)
            pairs->AddItem(prefix + QString::number(2 * i) + "-" + QString::number(2 * i + 1));
        pairs->setEnabled(true);
        pairs->SetItemIndex(ChannelPair);
    } else {
        pairs->AddItem(prefix + "0-1");
        pairs->SetItemIndex(0);
    }
    ChannelPairChange();
    return n;
}

void TMainWindowForm::BuildGainFrames()
{
    ChannelGains.Truncate(0);
    AppliedChannelGains.Truncate(0);
    if (!GainList || GainCount <= 0 || !GainsPopup) {
        DropGainRows();
        return;
    }
    GainsPopup->SetChannelCount(DeviceChannels, [this](QObject* sender) { ChannelGainChange(sender); });
    const int gains = std::min(GainCount, kMaxListEntries);
    for (int c = 0; c < GainsPopup->RowCount(); ++c) {
        TComboBox* list = GainsPopup->Row(c)->ComboBox1;
        list->ClearItems();
        for (int i = 0; i < gains; ++i)
            list->AddItem(QString::number(GainList[i]));
        list->SetItemIndex(0);
        ChannelGains.Add(GainList[0]);
        AppliedChannelGains.Add(GainList[0]);
    }
    GainsPopup->SetLanguage(Language);
}

void TMainWindowForm::DropGainRows()
{
    ChannelGains.Truncate(0);
    AppliedChannelGains.Truncate(0);
    if (GainsPopup) {
        GainsPopup->hide();
        GainsPopup->SetChannelCount(0, nullptr);
    }
}
