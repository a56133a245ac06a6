#pragma once
// Where a rate, block size, input range or sync source loaded from a configuration lands in
// what the driver gave.
#include <optional>

struct DeviceDescription;
struct TriggerSettings;

// The rate track bar's position (the first listed rate at the right end), the rate taken and the
// rate mode (2: twice the first listed rate).
struct ListedRate {
    int position;
    float rate;
    int mode;
};

// A rate within 5 % of a listed one takes that entry; twice the first listed rate, within 1 %,
// takes the position past the list where the board has one; any other rate the first listed one.
// The list holds at least one rate.
ListedRate RateInDriverList(const DeviceDescription& device, float rate);

// The first listed size of at least size; the last one when none is that large. The list holds
// at least one size.
int SizeInDriverList(const DeviceDescription& device, int size);

struct ListedRange {
    int index;   // in RangeList
    bool added;  // the range was not listed and now ends the list
};

// A range not listed is added while the list has room, else it takes the sixth entry's place.
ListedRange TakeInputRange(DeviceDescription& device, float range);

// A saved sync source (-1: the sync input, else a channel) on this board: the sync-source
// choice to select (the sync input is the entry after the SyncInputCount channels), if any, and
// SyncChannel set where the board takes a channel. A board with its own sync input offers it or
// the first entry; a board in mode 1 has two channels to choose from; another board offers its
// sync inputs (a channel beyond them is taken unselected).
std::optional<int> TakeSyncSource(const DeviceDescription& device, TriggerSettings& trigger, int source);
