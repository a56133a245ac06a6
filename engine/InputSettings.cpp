// The gains a board offers for the input impedance chosen.
#include "engine/InputSettings.h"

#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

bool ReadImpedanceGains(DeviceDescription& device, IADCDevice* adc, int impedance)
{
    // Impedance 0 selects the GAIN1M codes; any other value selects the GAIN50 codes.
    const bool highImpedance = impedance == 0;
    int* list = nullptr;
    int count = 0;
    const int listCode = highImpedance ? ADCP_GAIN1M_LIST : ADCP_GAIN50_LIST;
    const int countCode = highImpedance ? ADCP_GAIN1M_COUNT : ADCP_GAIN50_COUNT;
    bool found = adc->Param(listCode, &list) && adc->Param(countCode, &count) && list && count > 0;
    // When the impedance has no list of its own, it is sent under all three impedance codes before
    // the common list is asked for.
    if (!found) {
        int value = impedance;
        adc->Param(ADCP_INPUT_IMPEDANCE, &value);
        adc->Param(ADCP_INPUT_IMPEDANCE3, &value);
        adc->Param(ADCP_INPUT_IMPEDANCE2, &value);
        list = nullptr;
        count = 0;
        found = adc->Param(ADCP_GAIN_LIST, &list) && adc->Param(ADCP_GAIN_COUNT, &count) && list && count > 0;
    }
    // When nothing is found, GainList and GainCount keep the values they held before.
    if (found) {
        device.GainList = list;
        device.GainCount = count;
    }
    return found;
}
