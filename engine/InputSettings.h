#pragma once
// The gains a board offers for the input impedance chosen.
#include "engine/state/DeviceDescription.h"

class IADCDevice;

// The gain list of the impedance (0 high, else 50 ohms): the impedance's own list, else the
// common list once the impedance is set. GainList and GainCount take a list that is found;
// false when the driver gives none.
bool ReadImpedanceGains(DeviceDescription& device, IADCDevice* adc, int impedance);
