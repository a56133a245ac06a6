#include "engine/ParameterRecords.h"

#include "quorvi/AdcParamCodes.h"
#include "ui/MainWindowForm.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kRecordModeOn = ADC_MODE_ON;
constexpr std::int32_t kRecordModeSync = ADC_MODE_ON | ADC_MODE_SYNC;

bool AtItem(const TRadioGroup* group, int item)
{
    return group->ItemIndex() == item;
}

bool AtItem(const TComboBox* combo, int item)
{
    return combo->ItemIndex() == item;
}

int ModeBits(const TMainWindowForm& form, const RecordRequest& request)
{
    int mode = form.State.SyncOn ? kRecordModeSync : kRecordModeOn;
    if (request.apply && form.Settings->CBExtStart->Checked())
        mode |= ADC_MODE_EXTERNAL_START;
    return mode;
}

int PlainModeBits(const TMainWindowForm& form, const RecordRequest& request, int checkMode)
{
    if (!request.apply)
        return checkMode;
    return ADC_MODE_APPLY | (form.Settings->CBExtStart->Checked() ? ADC_MODE_EXTERNAL_START : 0);
}

// The requested gain of one channel: its entry of the per-channel list when it has one,
// else the common gain, else 1 (the gain also divides the input offset).
int ChannelGainOf(const TMainWindowForm& form, int channel, int commonGain)
{
    if (channel >= 0 && channel < form.State.ChannelGains.count && form.State.ChannelGains[channel] > 0)
        return form.State.ChannelGains[channel];
    return commonGain > 0 ? commonGain : 1;
}

// The external-sync gain chosen in the settings window, when the driver gave a list.
bool ChosenExtSyncGain(const TMainWindowForm& form, int* gain)
{
    const int index = form.Settings->ComboBoxExtSyncGain->ItemIndex();
    if (!form.State.ExtSyncGain || index < 0 || index >= form.State.ExtSyncGainCount)
        return false;
    *gain = form.State.ExtSyncGain[index];
    return true;
}

std::int32_t ChannelSelectionBits(const TMainWindowForm& form)
{
    const auto& boxes = form.Settings->ChannelSelectBoxes;
    const int channels = std::clamp(form.State.DeviceChannels, 0, static_cast<int>(boxes.size()));
    std::int32_t bits = 0;
    if (form.State.RateMode == 2) {
        for (int i = 1; i < channels; i += 2) {
            if (boxes[i]->Checked())
                bits |= 1 << (i / 2);
        }
    } else if (form.State.RateMode == 4) {
        for (int group = 0; group < channels / 4; ++group) {
            for (int k = 1; k <= 3; ++k) {
                if (boxes[4 * group + k]->Checked()) {
                    bits |= k << (2 * group);
                    break;
                }
            }
        }
    }
    return bits;
}

std::int32_t SyncFlags25(const TMainWindowForm& form)
{
    const TSettingsWindowForm& s = *form.Settings;
    std::int32_t flags = 0;
    if (AtItem(s.ComboBoxExCb1, 1))
        flags |= ADC_SYNCFLAG_FILTER1;
    if (AtItem(s.ComboBoxExCb1, 2))
        flags |= ADC_SYNCFLAG_FILTER2;
    if (form.State.SyncOn) {
        if (form.SpdBtnSyncFront->Down())
            flags |= ADC_SYNCFLAG_RISING;
        if (AtItem(s.SyncroInputBox, 1))
            flags |= ADC_SYNCFLAG_SYNC_INPUT1;
        if (AtItem(s.RGISSync, 1))
            flags |= ADC_SYNCFLAG_AC_SYNC;
    }
    return flags;
}

// Flags word shared by records 21 and 5.
std::int32_t RecordFlags(const TMainWindowForm& form, const RecordRequest& request, int type)
{
    const TSettingsWindowForm& s = *form.Settings;
    const bool ext = AllChannelsForm(form);
    const int src = SyncSource(form);
    const bool rising = request.apply ? form.State.SyncRising != 0 : form.SpdBtnSyncFront->Down();
    std::int32_t flags = 0;
    if (form.State.SyncOn && !ext && src == 1)
        flags |= ADC_RECFLAG_SYNC_CHANNEL1;
    if (form.State.SyncOn && src == form.State.SyncInputCount)
        flags |= ADC_RECFLAG_SYNC_EXTERNAL;
    if (form.State.SyncOn && rising)
        flags |= ADC_RECFLAG_SYNC_RISING;
    if (!s.RadioGroupFSW->isEnabled() || AtItem(s.RadioGroupFSW, 0))
        flags |= ADC_RECFLAG_FSW0;
    if (s.RadioGroupFSW->isEnabled() && AtItem(s.RadioGroupFSW, 1))
        flags |= ADC_RECFLAG_FSW1;
    if (AtItem(s.RGISCh0, 1))
        flags |= ADC_RECFLAG_AC_CHANNEL0;
    if (AtItem(s.RGISCh1, 1))
        flags |= ADC_RECFLAG_AC_CHANNEL1;
    if (AtItem(s.RGISSync, 1))
        flags |= ADC_RECFLAG_AC_SYNC;
    if (form.State.RateMode == 2)
        flags |= ADC_RECFLAG_RATE_MODE2;
    if (form.State.SyncOn && ext)
        flags |= ADC_RECFLAG_SYNC_ALL_CHANNELS;
    if (type == 5 && form.State.SyncOn && !ext && src == form.State.SyncInputCount && AtItem(s.ComboBoxExtSyncGain, 1))
        flags |= ADC_RECFLAG5_EXT_SYNC_GAIN1;
    if (type == 21) {
        if (AtItem(s.ComboBoxExCb3, 1))
            flags |= ADC_RECFLAG21_HYSTERESIS;
        if (AtItem(s.ComboBoxExCb1, 2))
            flags |= ADC_RECFLAG21_FILTER2;
        if (AtItem(s.ComboBoxExCb1, 1))
            flags |= ADC_RECFLAG21_FILTER1;
    }
    return flags;
}

// Gains of channels 0 and 1 for records 21 and 5 when the per-channel list applies.
bool PerChannelPair(const TMainWindowForm& form, int* gain0, int* gain1)
{
    if (!form.State.PerChannelGains || form.State.ChannelGains.count < 2)
        return false;
    *gain0 = form.State.ChannelGains[0];
    *gain1 = form.State.ChannelGains[1];
    return true;
}

// A board counting over all channels carries the channel range in the gain words and no
// offsets; another takes the shown pair's gains, or the common gain.
template <typename Record>
void FillOffsetsAndGains(const TMainWindowForm& form, const RecordRequest& request, bool ext, int commonGain,
                         Record& record)
{
    record.offset0 = ext ? 0 : form.State.InputOffset[0];
    record.offset1 = ext ? 0 : form.State.InputOffset[1];
    if (ext) {
        record.gain0 = request.first;
        record.gain1 = request.first + request.count - 1;
    } else if (!PerChannelPair(form, &record.gain0, &record.gain1)) {
        record.gain0 = record.gain1 = commonGain;
    }
}

}  // namespace

int BoardRecordType(const TMainWindowForm& form)
{
    if (form.State.DeviceMode == 1) {
        if (form.State.HasType25Record)
            return ADC_RECORD_TYPE25;
        return form.State.HasType21Record ? ADC_RECORD_TYPE21 : ADC_RECORD_TYPE5;
    }
    return form.Settings->CheckBoxUse->Checked() ? ADC_RECORD_TYPE2 : ADC_RECORD_TYPE1;
}

bool AllChannelsForm(const TMainWindowForm& form)
{
    return (form.State.DeviceCaps & ADCCAP_ALL_CHANNELS) != 0;
}

std::uint32_t ExtCapsFlags(const TMainWindowForm& form)
{
    if (!form.State.ExtCaps)
        return 0;
    std::uint32_t flags = 0;
    std::memcpy(&flags, form.State.ExtCaps + 8, sizeof flags);
    return flags;
}

int SyncSource(const TMainWindowForm& form)
{
    return std::max(form.Settings->RadioGroupSyncSrc->ItemIndex(), 0);
}

int RecordSyncDelay(const TMainWindowForm& form)
{
    bool ok = false;
    const int typed = form.Settings->EditDelay->Text().trimmed().toInt(&ok);
    const int delay = ok ? typed : 0;
    return form.Settings->labelKolvex2USBGisterezis->isHidden() ? delay * 16 : delay;
}

void BuildRecord25(TMainWindowForm& form, const RecordRequest& request, AdcParamRecord25& record,
                   Type25Arrays& arrays)
{
    record = {};
    record.type = ADC_RECORD_TYPE25;
    record.size = sizeof(AdcParamRecord25);
    record.mode = form.State.SyncOn ? kRecordModeSync : kRecordModeOn;
    record.rate = request.rate;
    record.samples = request.size;
    record.prehistory = form.State.Prehistory;

    arrays.offsets.fill(0.0f);
    arrays.gains.fill(1);
    std::fill(std::begin(form.State.ChannelFlags), std::end(form.State.ChannelFlags), 0);
    const int channels = std::clamp(form.State.ChannelsRequested, 0, MAX_CHANNELS);
    for (int i = 0; i < channels; ++i) {
        const int gain = ChannelGainOf(form, i, request.gain);
        arrays.offsets[i] = static_cast<float>(form.State.InputOffset[i]) * form.State.DeviceRange / static_cast<float>(gain) / 128.0f;
        arrays.gains[i] = gain;
        form.State.ChannelFlags[i] = i >= request.first && i < request.first + request.count ? 1 : 0;
    }
    record.offsets = arrays.offsets.data();
    record.gains = arrays.gains.data();

    int extGain = 1;
    const bool hasExtGain = form.State.SyncOn && ChosenExtSyncGain(form, &extGain);
    record.extSyncGain = hasExtGain ? extGain : 1;

    const int src = SyncSource(form);
    if (form.State.SyncOn) {
        float scale;
        if (src < form.State.SyncInputCount)
            scale = form.State.DeviceRange / static_cast<float>(src < MAX_CHANNELS ? arrays.gains[src] : 1);
        else
            scale = form.State.DeviceRange2 / static_cast<float>(record.extSyncGain > 0 ? record.extSyncGain : 1);
        record.syncLevel = static_cast<float>(form.State.SyncLevel) * scale / 128.0f;
    } else {
        record.syncLevel = 1.0f;
    }
    record.syncDelay = RecordSyncDelay(form);
    record.channelFlags = form.State.ChannelFlags;
    record.inputCoupling = form.State.InputCoupling;
    record.inputImpedance = form.State.InputImpedance;

    if (!form.State.SyncOn)
        record.syncSource = 0;
    else if (src < form.State.SyncInputCount)
        record.syncSource = src;
    else
        record.syncSource = static_cast<std::int32_t>(form.State.SyncInputCount > 0 ? ADC_SYNCSOURCE_EXTERNAL : ADC_SYNCSOURCE_NONE);
    record.syncFlags = SyncFlags25(form);
    record.grouping = (form.State.RateMode & 0xFFFF) | (ChannelSelectionBits(form) << 16);
}

void BuildRecord21(const TMainWindowForm& form, const RecordRequest& request, AdcParamRecord21& record)
{
    const TSettingsWindowForm& s = *form.Settings;
    const bool ext = AllChannelsForm(form);
    record = {};
    record.type = ADC_RECORD_TYPE21;
    record.size = sizeof(AdcParamRecord21);
    record.mode = ModeBits(form, request);
    record.rate = request.rate;
    record.packetSize = request.size;
    record.packetCount = 1;
    if (s.CheckBoxUseMult->Checked()) {
        const int index = s.ComboBoxPacketSizeList->ItemIndex();
        if (form.State.PacketSizeList && index >= 0 && index < form.State.PacketSizeCount)
            record.packetSize = form.State.PacketSizeList[index];
        record.packetCount = s.TrackBarPacketNumber->Position();
    }
    record.prehistory = form.State.Prehistory;
    FillOffsetsAndGains(form, request, ext, form.State.Gain, record);
    record.flags = RecordFlags(form, request, ADC_RECORD_TYPE21);
    record.syncLevel = (form.State.SyncOn ? form.State.SyncLevel : 0) + (ext ? 128 : 0);
    int extGain = 1;
    record.extSyncGain = ChosenExtSyncGain(form, &extGain) ? extGain : 1;
    record.syncDelay = RecordSyncDelay(form);
}

void BuildRecord5(const TMainWindowForm& form, const RecordRequest& request, AdcParamRecord5& record)
{
    const bool ext = AllChannelsForm(form);
    record = {};
    record.type = ADC_RECORD_TYPE5;
    record.size = sizeof(AdcParamRecord5);
    record.mode = ModeBits(form, request);
    record.rate = request.rate;
    record.samples = request.apply && ext ? request.size * request.count : request.size;
    record.prehistory = form.State.Prehistory;
    FillOffsetsAndGains(form, request, ext, request.gain, record);
    record.flags = RecordFlags(form, request, ADC_RECORD_TYPE5);
    const int level = form.State.SyncOn ? form.State.SyncLevel : 0;
    if (!ext)
        record.syncLevel = level;
    else
        record.syncLevel = request.apply ? level + 128 : (level + 128) & 0xFF;
}

void BuildRecord2(const TMainWindowForm& form, const RecordRequest& request, AdcParamRecord2& record)
{
    const TSettingsWindowForm& s = *form.Settings;
    record = {};
    record.type = ADC_RECORD_TYPE2;
    record.size = sizeof(AdcParamRecord2);
    record.mode = PlainModeBits(form, request, 0);
    record.notify = request.apply && form.State.NotifyMode ? ADC_NOTIFY_MESSAGE : 0;
    record.samples = request.size;
    record.divider0 = form.State.TimerDelay[0];
    record.divider1 = form.State.TimerDelay[1];
    record.divider2 = form.State.TimerDelay[2];
    if (request.apply) {
        record.counterMode0 = s.CBMode0->ItemIndex() - 1;
        record.counterMode1 = s.CBMode1->ItemIndex() - 1;
        record.counterMode2 = s.CBMode2->ItemIndex() - 1;
    }
    record.firstChannel = request.first;
    record.channelCount = request.count;
    record.gain = request.gain;
}

void BuildRecord1(TMainWindowForm& form, const RecordRequest& request, AdcParamRecord1& record)
{
    const bool burst = form.Settings->CheckBoxPack->Checked();
    record = {};
    record.type = ADC_RECORD_TYPE1;
    record.size = sizeof(AdcParamRecord1);
    record.mode = PlainModeBits(form, request, ADC_MODE_APPLY);
    record.notify = request.apply && form.State.NotifyMode ? ADC_NOTIFY_MESSAGE : 0;
    record.samples = request.size;
    if (request.apply || burst || (ExtCapsFlags(form) & 0x20000))
        record.rate = request.rate;
    else
        record.rate = static_cast<float>(request.count) * request.rate;
    record.burstMarker = -1;
    if (burst) {
        const float total = static_cast<float>(request.count) * request.rate;
        if (form.State.BurstRate < total && form.State.MinBurstRate > total)
            form.State.BurstRate = form.State.MinBurstRate;
        else if (form.State.BurstRate < total)
            form.State.BurstRate = total;
        else if (form.State.BurstRate > form.State.MaxRate)
            form.State.BurstRate = form.State.MaxRate;
        record.burstOn = 1;
        record.burstRate = form.State.BurstRate;
        record.burstMarker = 0;
    }
    record.firstChannel = request.first;
    record.channelCount = request.count;
    record.gain = request.gain;
}

void BuildRecord4(const TMainWindowForm& form, int first, int count, AdcParamRecord4& record,
                  Type4Arrays& arrays)
{
    const TSettingsWindowForm& s = *form.Settings;
    first = std::clamp(first, 0, MAX_CHANNELS - 1);
    count = std::clamp(count, 0, MAX_CHANNELS - first);
    for (int i = 0; i < MAX_CHANNELS; ++i)
        arrays.channels[i] = i;
    for (int i = 0; i < count; ++i)
        arrays.gains[i] = ChannelGainOf(form, first + i, form.State.Gain);

    record = {};
    record.type = ADC_RECORD_TYPE4;
    record.size = sizeof(AdcParamRecord4);
    record.gains = arrays.gains.data();
    record.channels = arrays.channels.data() + first;
    record.channelCount = count;

    const int src = SyncSource(form);
    std::int32_t flags = s.CBDifferential->Checked() ? ADC_REC4_DIFFERENTIAL : 0;
    if ((form.State.DeviceCaps & ADCCAP_DMA) && form.State.ExtCaps && (form.State.ExtCaps[8] & 0x10)) {
        if (AtItem(s.RGISCh0, 1))
            flags |= ADC_REC4_AC_CHANNEL0;
        if (AtItem(s.RGISCh1, 1))
            flags |= ADC_REC4_AC_CHANNEL1;
        if (form.SpdBtnSyncFront->Down() || form.SpdBtnSyncDecl->Down()) {
            if (src == 0)
                flags |= ADC_REC4_SYNC_CHANNEL0;
            if (src == 1)
                flags |= ADC_REC4_SYNC_CHANNEL1;
            if (src == form.State.SyncInputCount)
                flags |= ADC_REC4_SYNC_EXTERNAL;
            if (form.SpdBtnSyncDecl->Down())
                flags |= ADC_REC4_FALLING;
        }
    }
    record.flags = flags;
    record.syncLevel0 = src == 0 ? form.State.SyncLevel : 0;
    record.syncLevel1 = src == 1 ? form.State.SyncLevel : 0;
}
