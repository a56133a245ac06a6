/*
 * Maps values read from a configuration onto the lists the driver reported in a DeviceDescription:
 * a rate to a track-bar position, a block size to a list index, an input range to a RangeList
 * slot, and a saved sync source to a sync-source choice. Only TakeInputRange and TakeSyncSource
 * change anything: the first may append to or overwrite RangeList, the second may set the
 * trigger's SyncChannel.
 */
#include "engine/ConfigListValues.h"

#include "engine/Trace.h"
#include "engine/state/DeviceDescription.h"
#include "engine/state/TriggerSettings.h"
#include "quorvi/AdcParamCodes.h"

#include <algorithm>
#include <type_traits>

ListedRate RateInDriverList(const DeviceDescription& device, float rate)
{
    const int n = device.RateCount;
    int position = -1;
    for (int i = 0; i < n && position < 0; ++i)
        if (0.95f * device.RateList[i] < rate && rate < 1.05f * device.RateList[i])
            position = n - 1 - i;
    if (position >= 0) {
        TraceLine("\r\nSampling rate found in the driver's list");
        return {position, rate, 1};
    }
    // This is tried only when no entry matched. With RateList[0] at 500, a rate of 1003 lies
    // between 990 and 1010, so it takes position n, just past the list, in mode 2.
    if (device.HasRate2Position && 0.99f * 2 * device.RateList[0] < rate && rate < 1.01f * 2 * device.RateList[0])
        return {n, 2 * device.RateList[0], 2};
    return {n - 1, device.RateList[0], 1};
}

int SizeInDriverList(const DeviceDescription& device, int size)
{
    for (int i = 0; i < device.SizeCount; ++i)
        if (device.SizeList[i] >= size) {
            TraceLine("\r\nBlock size's found in the driver's list");
            return i;
        }
    return device.SizeCount - 1;
}

ListedRange TakeInputRange(DeviceDescription& device, float range)
{
    constexpr int kCapacity = static_cast<int>(std::extent_v<decltype(DeviceDescription::RangeList)>);
    // A negative RangeCount counts as an empty list, and one above the array's extent counts as
    // full.
    const int count = std::clamp(device.RangeCount, 0, kCapacity);
    for (int i = 0; i < count; ++i)
        if (device.RangeList[i] == range)
            return {i, false};
    if (count < kCapacity) {
        device.RangeList[count] = range;
        device.RangeCount = count + 1;
        return {count, true};
    }
    device.RangeList[5] = range;
    return {5, false};
}

std::optional<int> TakeSyncSource(const DeviceDescription& device, TriggerSettings& trigger, int source)
{
    if (device.DeviceCaps & ADCCAP_ALL_CHANNELS)
        return source == -1 ? device.SyncInputCount : 0;
    if (device.DeviceMode == 1) {
        if (source == -1)
            return device.SyncInputCount;
        trigger.SyncChannel = std::clamp(source, 0, 1);
        return trigger.SyncChannel;
    }
    if (source == -1)
        return device.SyncInputCount;
    trigger.SyncChannel = source;
    if (source >= 0 && source < device.SyncInputCount)
        return source;
    return std::nullopt;
}
