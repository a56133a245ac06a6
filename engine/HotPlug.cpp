#include "engine/HotPlug.h"

#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

bool TakeUpHotPlug(MainWindowState& state)
{
    int supported = 0;
    if (!state.ADC || state.ADC->Param(ADCP_HOTPLUG, &supported) < 1 || supported == 0) {
        state.HotPlug = 0;
        return false;
    }
    state.HotPlug = 1;
    return true;
}

ConnectionChange CheckConnection(MainWindowState& state, bool blockFailedAway)
{
    const bool connected = BoardConnected(state);
    // A block that failed while the board was away between two checks means that it went
    // and came back unseen: it has forgotten its parameters all the same.
    if (state.DeviceConnected && connected && !blockFailedAway)
        return ConnectionChange::Unchanged;
    if (!state.DeviceConnected && !connected)
        return ConnectionChange::Unchanged;
    state.DeviceConnected = connected ? 1 : 0;
    return connected ? ConnectionChange::CameBack : ConnectionChange::WentAway;
}

bool ReinitialiseBoard(MainWindowState& state)
{
    int ok = 0;
    state.ADC->Param(ADCP_REINIT, &ok);
    return ok != 0;
}

bool BoardConnected(MainWindowState& state)
{
    int connected = 0;
    state.ADC->Param(ADCP_CONNECTED, &connected);
    return connected != 0;
}
