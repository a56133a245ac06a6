#pragma once
// The component objects the measurement works through: the board driver, the two display
// objects, the spectrum object, the data-file writer, and the factory slots that hold their
// libraries.
#include "engine/state/Limits.h"
#include "quorvi/IComponentFactory.h"
#include "quorvi/WinTypes.h"

#include <string>

class IADCDevice;
class ILUPANEL;
class IFasorix;
class ISaveFile;

struct ComponentObjects {
    FactorySlot DriverSlot;
    FactorySlot DisplaySlot;
    FactorySlot DisplayAASlot;
    FactorySlot SpectrumSlot;
    FactorySlot OrvanstorSlot;
    IComponentFactory* OrvanstorFactory = nullptr;
    FactorySlot TrelixSlot;
    IComponentFactory* TrelixFactory = nullptr;
    IADCDevice* ADC = nullptr;
    ILUPANEL* Display = nullptr;
    ILUPANEL* DisplayAA = nullptr;
    IFasorix* SpectrumObject = nullptr;
    ISaveFile* Writer = nullptr;
    HANDLE FileMapping = nullptr;
    char DeviceNames[MAX_DEVICES][50] = {};
    int DeviceCount = 0;   // the boards listed in DeviceNames, as the device list offers them
    int DeviceIndex = -1;  // the board chosen in the device list; -1 none

    // The name of the board chosen in the device list; empty when none is.
    std::string ChosenDeviceName() const
    {
        return DeviceIndex >= 0 && DeviceIndex < MAX_DEVICES ? std::string(DeviceNames[DeviceIndex]) : std::string();
    }
};
