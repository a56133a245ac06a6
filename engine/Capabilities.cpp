// What the loaded board offers, read from its driver into the device description.
#include "engine/Capabilities.h"
#include "engine/ConfigKeys.h"
#include "engine/state/Limits.h"

#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <algorithm>
#include <type_traits>

namespace {

constexpr int kLargestBlock = 0x10000000;
constexpr int kDefaultMaxBlock = 0x10000;

// Answer of an out code, or fallback when the driver does not answer (result 0).
template <typename T> T Answer(IADCDevice* device, int code, T fallback)
{
    // The fallback is returned whenever Param reports 0, even if the driver wrote into value
    // before failing.
    T value = fallback;
    return device->Param(code, &value) ? value : fallback;
}

template <typename T> T* ListAnswer(IADCDevice* device, int code)
{
    // A list is null unless Param reports success, so callers may test the returned pointer alone.
    T* list = nullptr;
    return device->Param(code, &list) ? list : nullptr;
}

int ReadAdcBits(IADCDevice* adc)
{
    const int bits = Answer(adc, ADCP_BITS, 0);
    // A driver that answers 0 bits, or does not answer, is taken as 8-bit.
    return bits == 0 ? 8 : bits;
}

}  // namespace

std::uint32_t ExtendedWord(const std::uint8_t* record)
{
    // Bytes 8 to 11 are read little-endian: bytes 01 02 00 00 give 0x201. A null record gives 0,
    // so every flag test on it is false.
    return record ? static_cast<std::uint32_t>(record[8]) | static_cast<std::uint32_t>(record[9]) << 8
            | static_cast<std::uint32_t>(record[10]) << 16 | static_cast<std::uint32_t>(record[11]) << 24
                  : 0;
}

std::vector<int> OfferedInputFilters(const std::uint8_t* record)
{
    const std::uint32_t word = ExtendedWord(record);
    // "None" is always item 0, so item indices shift when the high-pass filter is missing: with
    // only the low-pass filter, item 1 is kLowPassFilter.
    std::vector<int> filters{kNoInputFilter};
    if (word & ADCEXT_HIGH_PASS)
        filters.push_back(kHighPassFilter);
    if (word & ADCEXT_LOW_PASS)
        filters.push_back(kLowPassFilter);
    return filters;
}

int SyncSourceCount(const MainWindowState& state)
{
    // The sync inputs, plus one for "Ext", plus one for "Master": 2 inputs and a master give 4
    // sources. The clamp keeps a bad driver count within 0..MAX_CHANNELS.
    return std::clamp(state.SyncInputCount, 0, MAX_CHANNELS) + 1 + (state.HasMasterSync ? 1 : 0);
}

int SyncDelayLimit(const MainWindowState& state)
{
    constexpr int kHysteresisMax = 20;
    // The flag sits in byte 8 of the extended record. Without a record the limit comes from the
    // configuration key's range.
    const bool hysteresis = state.ExtCaps && (state.ExtCaps[8] & 0x80);
    return hysteresis ? kHysteresisMax : KeyRange(CfgSyncDelay).Max();
}

int InputFilterOfItem(const std::uint8_t* record, int item)
{
    const std::vector<int> filters = OfferedInputFilters(record);
    // Out-of-range items, negative ones included, fall back to no filter rather than indexing past
    // the list.
    return item >= 0 && item < static_cast<int>(filters.size()) ? filters[static_cast<std::size_t>(item)]
                                                                : kNoInputFilter;
}

void KeepInputFilterOffered(MainWindowState& state)
{
    const std::vector<int> filters = OfferedInputFilters(state.ExtCaps);
    // Run after ExtCaps changes, so that a filter the new board lacks is not sent to it.
    if (std::find(filters.begin(), filters.end(), state.InputFilter) == filters.end())
        state.InputFilter = kNoInputFilter;
}

void ForgetResourceRateAndSizeLists(DeviceDescription& device)
{
    device.BaseList = device.IrqList = device.DrqList = nullptr;
    device.BaseCount = device.IrqCount = device.DrqCount = 0;
    device.RateList = nullptr;
    device.RateCount = 0;
    device.SizeList = nullptr;
    device.SizeCount = 0;
}

void ForgetBoardDescription(MainWindowState& state)
{
    ForgetResourceRateAndSizeLists(state);
    state.DeviceCaps = 0;
    state.AdcBits = 0;
    state.DeviceMode = 0;
    // RateMode goes back to 1 and not 0, unlike the other fields.
    state.RateMode = 1;
    state.HasRate2Position = state.HasRate4Positions = 0;
    state.SetupIrqIndex = state.SetupDrqIndex = state.DefaultIrqIndex = -1;
    state.PerChannelGains = 0;
    state.SyncLevel = 0;
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        state.ChannelPrehistory[c] = 0;
        state.SyncOffset[c] = 0;
        state.ChannelOffset[c] = 0.0f;
        state.ChannelOffsetShown[c] = 0.0f;
    }
}

BoardResources ReadBoardResources(DeviceDescription& device, IADCDevice* adc)
{
    BoardResources found;
    if (int* bases = ListAnswer<int>(adc, ADCP_BASE_LIST)) {
        int n = 0;
        // The base list ends at its first entry that is 0 or negative, and is never read past
        // kMaxListEntries.
        while (n < kMaxListEntries && bases[n] > 0)
            ++n;
        found.base = {bases, n, Answer(adc, ADCP_BASE_DEFAULT, 0)};
        device.BaseList = bases;
        device.BaseCount = n;
    }
    if (int* irqs = ListAnswer<int>(adc, ADCP_IRQ_LIST)) {
        int n = 0;
        while (n < kMaxListEntries && irqs[n] >= 0)
            ++n;
        found.irq = {irqs, n, -1};
        // A list shorter than 2 entries is reported in found.irq but not stored in the device,
        // which keeps its earlier IrqList.
        if (n >= 2) {
            // A closing 0 is the "no interrupt" entry: for {5, 7, 0} n is 3, DefaultIrqIndex is 2
            // and IrqCount is 2, so the closing entry lies just past the counted ones.
            if (irqs[n - 1] == 0) {
                device.DefaultIrqIndex = n - 1;
                found.irq.defaultIndex = device.DefaultIrqIndex;
            } else {
                int index = 0;
                // Here the driver must report a positive result; an unanswered default chooses
                // entry 0.
                found.irq.defaultIndex = adc->Param(ADCP_IRQ_DEFAULT, &index) > 0 ? index : 0;
            }
            device.IrqList = irqs;
            device.IrqCount = n - 1;
        }
    }
    if (int* drqs = ListAnswer<int>(adc, ADCP_DRQ_LIST)) {
        int n = 0;
        while (n < kMaxListEntries && drqs[n] >= 0)
            ++n;
        found.drq = {drqs, n, -1};
        // The DRQ default index is taken as the driver gives it, with no check against n.
        if (n >= 1) {
            found.drq.defaultIndex = Answer(adc, ADCP_DRQ_DEFAULT, 0);
            device.DrqList = drqs;
            device.DrqCount = n;
        }
    }
    return found;
}

float ReadBoardCapabilities(MainWindowState& state, IADCDevice* adc, int droppedRange)
{
    if (float* rates = ListAnswer<float>(adc, ADCP_RATE_LIST)) {
        int count = 0;
        // The count is asked separately; a driver that gives a list but no count leaves RateCount
        // at 0.
        state.RateCount = adc->Param(ADCP_RATE_COUNT, &count) > 0 ? count : 0;
        state.RateList = rates;
        // The list's first entry is taken as the highest rate.
        state.MaxRate = rates[0];
    } else {
        state.MaxRate = Answer(adc, ADCP_RATE_MAX, 1000.0f);
    }
    // The burst rate starts at half the highest rate: 1000 Hz gives 500 Hz for both BurstRate and
    // MinBurstRate.
    state.BurstRate = state.MinBurstRate = 0.5f * state.MaxRate;

    state.AdcBits = ReadAdcBits(adc);
    state.SyncInputCount = Answer(adc, ADCP_SYNC_CHANNELS, 2);
    state.DeviceCaps = Answer<std::uint32_t>(adc, ADCP_CAPS, 0);
    if (state.DeviceCaps & ADCCAP_EXTENDED)
        state.DeviceMode = 1;

    state.ReapplyPending = 0;
    state.HasExtCaps = 0;
    state.ExtCaps = nullptr;
    std::uint8_t* record = nullptr;
    // Only a successful answer with a non-null record sets the record flags; ExtCaps itself stays
    // null here and is set by ReadAcquisitionCapabilities.
    if (adc->Param(ADCP_EXT_CAPS, &record) && record) {
        const std::uint32_t word = ExtendedWord(record);
        state.HasChannelSelection = (word & ADCEXT_CHANNEL_SELECTION) != 0;
        state.HasType21Record = (word & ADCEXT_TYPE21) != 0;
        state.HasType25Record = (word & ADCEXT_TYPE25) != 0;
        state.HasMasterSync = (word & ADCEXT_MASTER) != 0;
        if (state.HasType21Record || state.HasType25Record)
            state.DeviceMode = 1;
    } else {
        // Flags of a record that this board does not have must not outlive the board before.
        state.HasType21Record = state.HasType25Record = 0;
        state.HasChannelSelection = state.HasMasterSync = 0;
    }

    // Outside the extended family the two rate-position flags keep their earlier values. The
    // record may be null here, and ExtendedWord then gives 0.
    if (state.DeviceMode == 1) {
        state.HasRate2Position = (state.DeviceCaps & ADCCAP_RATE_BEYOND_LIST) != 0;
        state.HasRate4Positions = (ExtendedWord(record) & ADCEXT_RATE_2_BEYOND_LIST) != 0;
    }

    float range = 0.0f;
    // A board range of 0 counts as no range. DeviceRange2 starts equal to the range and changes
    // only if the driver answers ADCP_INPUT_RANGE2.
    if (adc->Param(ADCP_INPUT_RANGE, &range) && range != 0.0f) {
        state.DeviceRange = state.DeviceRange2 = range;
        adc->Param(ADCP_INPUT_RANGE2, &state.DeviceRange2);
        state.InputRange = range;
        return range;
    }
    // droppedRange must be a valid index of RangeList, since it is used unchecked.
    state.InputRange = state.DeviceRange = state.DeviceRange2 = state.RangeList[droppedRange];
    return 0.0f;
}

ChosenRange ChooseInputRange(DeviceDescription& device, float range, int dropped)
{
    // The capacity comes from the array's declared length. Clamping RangeCount keeps a corrupt
    // count from reading or writing past the array.
    constexpr int kCapacity = static_cast<int>(std::extent_v<decltype(DeviceDescription::RangeList)>);
    const int count = std::clamp(device.RangeCount, 0, kCapacity);
    for (int i = 0; i < count; ++i)
        if (device.RangeList[i] == range)
            return {i, false, false};
    const bool full = count == kCapacity;
    // With a capacity of 8, a full list and dropped 2, entries 3..7 move down to 2..6, and the new
    // range goes into 7, giving {7, true, true}. With 3 entries the range goes into 3 and
    // RangeCount becomes 4.
    if (full)
        std::copy(device.RangeList + dropped + 1, device.RangeList + kCapacity, device.RangeList + dropped);
    device.RangeCount = full ? count : count + 1;
    device.RangeList[device.RangeCount - 1] = range;
    return {device.RangeCount - 1, true, full};
}

void ReadInputKinds(DeviceDescription& device, IADCDevice* adc)
{
    // Only the first family (DeviceMode 0) can need type-4 records, and only when all bits of
    // ADCCAP_TYPE4_RECORD are set.
    device.NeedsType4Record =
        device.DeviceMode == 0 && (device.DeviceCaps & ADCCAP_TYPE4_RECORD) == ADCCAP_TYPE4_RECORD;
    // The answer must be exactly 1; no value is passed for the driver to fill.
    device.HasDifferential = adc->Param(ADCP_DIFFERENTIAL, nullptr) == 1;
}

void ReadAcquisitionCapabilities(MainWindowState& state, IADCDevice* adc)
{
    state.AdcBits = ReadAdcBits(adc);
    state.ReapplyPending = 0;
    std::uint8_t* record = nullptr;
    // Unlike ReadBoardCapabilities, this sets ExtCaps, so the record pointer stays owned by the
    // driver and is valid only while it is loaded.
    state.HasExtCaps = adc->Param(ADCP_EXT_CAPS, &record) > 0;
    state.ExtCaps = state.HasExtCaps ? record : nullptr;
    state.PacketSizeList = nullptr;
    state.PacketSizeCount = 0;
    if (state.HasExtCaps) {
        adc->Param(ADCP_PACKET_SIZE_LIST, &state.PacketSizeList);
        adc->Param(ADCP_PACKET_SIZE_COUNT, &state.PacketSizeCount);
        // A null list or a negative count leaves no packet sizes, so the list is never walked with
        // a bad count.
        if (!state.PacketSizeList || state.PacketSizeCount < 0)
            state.PacketSizeCount = 0;
    }
}

int ReadChannelCount(IADCDevice* adc)
{
    int n = 1;
    // Without a device, a failed answer or a count of 0 or less, the result is 0 and not the
    // initial 1.
    if (adc && adc->Param(ADCP_CHANNELS, &n) && n > 0)
        return std::min(n, MAX_CHANNELS);
    return 0;
}

bool ReadGainList(DeviceDescription& device, IADCDevice* adc)
{
    int* gains = nullptr;
    int gainCount = 0;
    // The list is taken only when both the pointer and a positive count come back; otherwise
    // GainList and GainCount keep their earlier values.
    if (adc->Param(ADCP_GAIN_LIST, &gains) && gains && adc->Param(ADCP_GAIN_COUNT, &gainCount) && gainCount > 0) {
        device.GainList = gains;
        device.GainCount = gainCount;
        return true;
    }
    return false;
}

RateLimits ReadRateLimits(IADCDevice* adc)
{
    RateLimits limits;
    limits.lowest = Answer(adc, ADCP_RATE_MIN, 1000.0f);
    // Any answer below 1 counts as failure here, while the lowest rate accepts any nonzero answer.
    if (adc->Param(ADCP_RATE_MAX, &limits.highest) < 1)
        limits.highest = 1000.0f;
    return limits;
}

int ReadMaxBlockSize(IADCDevice* adc)
{
    const int maxBlock = Answer(adc, ADCP_MAX_BLOCK, 0);
    // A driver maximum of 0x20000000 is cut to 0x10000000. An unanswered or non-positive one gives
    // 0x10000.
    return maxBlock > 0 ? std::min(maxBlock, kLargestBlock) : kDefaultMaxBlock;
}

bool ReadSizeList(DeviceDescription& device, IADCDevice* adc)
{
    int* sizes = nullptr;
    if (!adc->Param(ADCP_SIZE_LIST, &sizes) || !sizes)
        return false;
    device.SizeList = sizes;
    // A negative count is made 0, so an empty list stands for "any size".
    device.SizeCount = std::max(Answer(adc, ADCP_SIZE_COUNT, 0), 0);
    return true;
}

bool ReadCapabilityWords(IADCDevice* adc, std::uint32_t& caps, const std::uint8_t*& ext)
{
    int answer = 0;
    // Without the capability word the caller gets false and caps is left unchanged.
    if (adc->Param(ADCP_CAPS, &answer) < 1)
        return false;
    caps = static_cast<std::uint32_t>(answer);
    ext = nullptr;
    // ext is reset, so a failed answer never leaves a stale record.
    if (adc->Param(ADCP_EXT_CAPS, &ext) < 1)
        ext = nullptr;
    return true;
}

void TakeCapabilityWords(MainWindowState& state, std::uint32_t caps, const std::uint8_t* ext)
{
    // The trigger counts as found by hardware when either the capability word or a flag in byte 8
    // of the record says so.
    const bool hardwareTrigger = (caps & ADCCAP_HARDWARE_TRIGGER) || (ext && (ext[8] & 0x10));
    state.SoftSync = hardwareTrigger ? 0 : 1;
    // Reversed channel order is decided only for the first family; boards in mode 1 never reverse.
    state.ReverseChannels = state.DeviceMode == 1 ? 0 : (caps & ADCCAP_ORDER_MASK) == ADCCAP_ORDER_REVERSED;
}

void TakeInputOffers(MainWindowState& state, std::uint32_t caps, const std::uint8_t* ext)
{
    state.CouplingOffered = ext && (ext[9] & 0x08);
    state.ImpedanceOffered = ext && (ext[10] & 0x80);
    state.OffsetsOffered = ext && (ext[9] & 0x04);
    // Burst mode needs both its record flag and DMA in the capability word.
    state.BurstModeOffered = ext && (ext[9] & 0x40) && (caps & ADCCAP_DMA);
}

bool InputPageOffered(const MainWindowState& state)
{
    // ExternalStartOffered and HasDifferential are set elsewhere, so call this only after they are
    // read.
    return state.CouplingOffered || state.ImpedanceOffered || state.OffsetsOffered || state.BurstModeOffered
        || state.ExternalStartOffered || state.HasDifferential;
}
