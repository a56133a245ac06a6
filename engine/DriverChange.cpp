/*
 * Loads a board's driver by its index in the device list, reads the driver library's four-part
 * version, and releases the driver in use. Releasing clears every list pointer and count the
 * driver handed out, so none of them outlives the library that is freed.
 */
#include "engine/DriverChange.h"

#include "engine/Capabilities.h"
#include "engine/Components.h"
#include "engine/Trace.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

IADCDevice* LoadBoardDriver(ComponentObjects& components, int index, int listed, std::string& why)
{
    why.clear();
    // An index beyond the listed boards or beyond MAX_DEVICES gives null, and why stays empty as
    // cleared above.
    if (index < 0 || index >= listed || index >= MAX_DEVICES)
        return nullptr;
    const char* name = components.DeviceNames[index];
    IComponentFactory* factory = LoadComponentFactory(components.DriverSlot, COMPONENT_FIRM, "Drivers", "1.0", name);
    // why is set before the object is made, so it keeps the factory message even when
    // CreateInstance succeeds.
    why = factory ? std::string(name) + ": the factory gave no IADCDevice object" : ComponentLoadError();
    return factory ? static_cast<IADCDevice*>(factory->CreateInstance("IADCDevice", 0)) : nullptr;
}

std::string DriverLibraryVersion(IADCDevice* device)
{
    unsigned parts[4] = {};
    const int codes[4] = {ADCP_VERSION1, ADCP_VERSION2, ADCP_VERSION3, ADCP_VERSION4};
    for (int i = 0; i < 4; ++i) {
        int value = 0;
        if (device->Param(codes[i], &value) != 1)
            return {};
        parts[i] = static_cast<unsigned>(value);
    }
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            text += ".";
        text += std::to_string(parts[i]);
    }
    return text;
}

void ForgetBoardLists(MainWindowState& state)
{
    ForgetResourceRateAndSizeLists(state);
    state.GainList = nullptr;
    state.GainCount = 0;
    state.ChannelGains.Truncate(0);
    state.AppliedChannelGains.Truncate(0);
    state.PacketSizeList = nullptr;
    state.PacketSizeCount = 0;
    state.ExtCaps = nullptr;
    state.ExtSyncGain = nullptr;
    state.ExtSyncGainCount = 0;
}

bool ReleaseBoardDriver(MainWindowState& state)
{
    if (!state.ADC)
        return false;
    TraceLine("\r\nReleasing driver");
    state.ADC->Stop();
    if (state.TrelixFactory)
        state.TrelixFactory->CreateInstance("SETUP", 0);
    // Release runs after Stop and before FreeComponentSlot frees the library the object came from.
    state.ADC->Release();
    state.ADC = nullptr;
    FreeComponentSlot(state.DriverSlot);
    ForgetBoardLists(state);
    // Nothing is applied any more: the next board's first apply sets its own gain and scale.
    state.AppliedGain = 0;
    state.HasExtCaps = 0;
    state.SetupDone = 0;
    state.DeviceConnected = 0;
    state.HotPlug = 0;
    return true;
}
