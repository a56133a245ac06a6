#pragma once
// Setting the loaded board driver up: the texts of its error codes, the resources another
// device holds, the rates it offers after the set-up, and the name the board gives itself.
#include "engine/state/DeviceDescription.h"
#include "engine/texts/LocalText.h"

#include <string>

class IADCDevice;

struct DriverErrorText {
    int code;
    LocalText text;
};

// The driver's error codes with their texts, searched from the first entry; the last entry
// (its code -1 again, so never found) is the text of a code that is not in the table.
inline constexpr int DRIVER_ERROR_TEXT_COUNT = 18;
extern const DriverErrorText DriverErrorTexts[DRIVER_ERROR_TEXT_COUNT];

// The first entry with the code; the table's last entry for a code that is not in it.
const DriverErrorText& FindDriverErrorText(int code);

// The list entry at a combo's index, or 0 when there is no list or the index is outside it.
int ResourceListEntry(const int* list, int count, int index);

// Whether the driver tells that another device holds the interrupt (only lines above 1 are
// checked) or the DMA channel.
bool IrqBusy(IADCDevice* device, int irq);
bool DrqBusy(IADCDevice* device, int drq);

// "USB 1.1", "USB 2.0", or empty when the driver does not tell the bus speed.
const char* UsbSpeedName(IADCDevice* device);

// The rate list, or the maximum rate, as the set-up left them; the burst rates half the maximum.
void ReadRatesAfterSetup(DeviceDescription& device, IADCDevice* adc);

// What the board calls itself: label goes into the window caption's brackets, identity into
// the About box's board caption; both empty when the driver gives no name.
struct BoardName {
    std::string label;
    std::string identity;
};
BoardName ReadBoardName(IADCDevice* device);

// The About box's board caption: the identity, or "not connected", and the library version.
std::string BoardCaptionText(const std::string& identity, const std::string& libraryVersion, int language);

// The message that the set-up failed, quoting the driver's text of the code in the language,
// cut to the 255 bytes a message holds.
std::string SetupFailedText(int result, int language);
