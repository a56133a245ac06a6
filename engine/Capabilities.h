#pragma once
// What the loaded board offers, read from its driver into the device description: resource
// lists, rates, resolution, capability words, input range, channels, gains and block sizes.
// Each query asks the driver the same questions in the same order as the controls are built.
#include "engine/state/MainWindowState.h"

#include <cstdint>
#include <vector>

class IADCDevice;

// No base address, interrupt, DMA channel, rate or block-size list of the driver's any more.
void ForgetResourceRateAndSizeLists(DeviceDescription& device);

// The description as it is before any driver answers: no lists, no capabilities, the first
// board family, no interrupt chosen, channel offsets 0.
void ForgetBoardDescription(MainWindowState& state);

// A resource list as the driver gave it, and the entry to choose in it.
struct ResourceList {
    const int* entries = nullptr;  // null when the driver gave none
    int count = 0;                 // entries before the end mark
    int defaultIndex = -1;         // the entry to choose, when the list is used
};
struct BoardResources {
    ResourceList base;
    ResourceList irq;
    ResourceList drq;
};
// Base addresses, interrupts and DMA channels; the usable lists go into BaseList, IrqList
// (its closing "no interrupt" entry beyond IrqCount) and DrqList.
BoardResources ReadBoardResources(DeviceDescription& device, IADCDevice* adc);

// Rates, resolution, trigger inputs, the capability word and the extended record's flags,
// then the input range. Returns the board's range, or 0 when it names none (the range then
// falls back to the list's entry droppedRange).
float ReadBoardCapabilities(MainWindowState& state, IADCDevice* adc, int droppedRange);

// A range chosen in the range list: the listed one, else a new last entry; a full list makes room
// by dropping its entry `dropped`, the entries before it always staying.
struct ChosenRange {
    int index;     // in RangeList
    bool added;    // the range was not listed and now ends the list
    bool dropped;  // entry `dropped` went to make room for it
};
ChosenRange ChooseInputRange(DeviceDescription& device, float range, int dropped);

// Whether the board takes type-4 records and has a differential input.
void ReadInputKinds(DeviceDescription& device, IADCDevice* adc);

// The resolution (8 bits when the driver does not say), the extended record and the packet
// sizes of a multi-record board.
void ReadAcquisitionCapabilities(MainWindowState& state, IADCDevice* adc);

// The board's number of channels (at most MAX_CHANNELS), or 0 when the driver does not tell.
int ReadChannelCount(IADCDevice* adc);

// The common gain list into GainList and GainCount; false when the driver gives none.
bool ReadGainList(DeviceDescription& device, IADCDevice* adc);

// The lowest and highest rate of a board without a rate list, 1000 Hz where it does not say.
struct RateLimits {
    float lowest = 1000.0f;
    float highest = 1000.0f;
};
RateLimits ReadRateLimits(IADCDevice* adc);

// The largest block the board takes, within what the program handles.
int ReadMaxBlockSize(IADCDevice* adc);

// The block-size list into SizeList and SizeCount; false when the board takes any size.
bool ReadSizeList(DeviceDescription& device, IADCDevice* adc);

// The flag word of an extended capability record (bytes 8 to 11), 0 without a record.
std::uint32_t ExtendedWord(const std::uint8_t* record);

// The sources the Sync page lists for the board: its sync inputs, "Ext", and "Master" where it
// has one.
int SyncSourceCount(const MainWindowState& state);
// The trigger delay the board takes at most: a board whose hysteresis stands in for the delay
// takes no more than its hysteresis.
int SyncDelayLimit(const MainWindowState& state);

// The input filters of InputFilter; the high-pass filter goes to the board as the first filter.
inline constexpr int kNoInputFilter = 0;
inline constexpr int kHighPassFilter = 1;
inline constexpr int kLowPassFilter = 2;
// The filters the filter list offers, in its order: none, then those of the high-pass and the
// low-pass filter that the extended record has.
std::vector<int> OfferedInputFilters(const std::uint8_t* record);
// The filter an item of that list stands for; none for an item the list does not have.
int InputFilterOfItem(const std::uint8_t* record, int item);
// The input filter in force kept where the board's extended record offers it, else none.
void KeepInputFilterOffered(MainWindowState& state);

// The capability word and the extended record (null when the board has none) that the
// settings adapt to; false when the driver does not tell its capabilities.
bool ReadCapabilityWords(IADCDevice* adc, std::uint32_t& caps, const std::uint8_t*& ext);

// What the capability words decide: SoftSync when the board does not find the trigger itself,
// ReverseChannels when a board of the first family reads its channels backwards.
void TakeCapabilityWords(MainWindowState& state, std::uint32_t caps, const std::uint8_t* ext);

// What the board offers on the Input page, from its extended record (nothing without one): its
// inputs' coupling, impedance and offsets, and the burst mode where it has DMA as well.
void TakeInputOffers(MainWindowState& state, std::uint32_t caps, const std::uint8_t* ext);

// The Input page has a setting the board offers.
bool InputPageOffered(const MainWindowState& state);
