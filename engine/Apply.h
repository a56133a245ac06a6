#pragma once
// Applying the checked parameters to the board, and applying them again as they were.
#include "engine/state/MainWindowState.h"

#include <cstdint>

// The parameters the board has are those asked for now: nothing to apply before its start.
// rate: the rounded rate asked for.
bool ParametersApplied(const MainWindowState& state, int size, std::int64_t rate, int count, int first,
                       int lastSyncChannel);

// The master mode chosen, for a board that offers it.
void SendMasterMode(MainWindowState& state);
// What a board of type-21 records takes before its record: the clock, the per-channel gains,
// the master mode and the channels in use.
void SendType21Params(MainWindowState& state);

// Applies the record of the board's type and keeps it for ReapplySavedRecord. size is the
// requested samples per channel on entry and what the board took on return; withChannelRecord:
// a plain board takes the channel record after its own whatever its driver answers. The
// driver's result.
int ApplyRecord(MainWindowState& state, int& size, int count, int first, bool withChannelRecord);

// The last record applied, sent again when the board still takes its type.
void ReapplySavedRecord(MainWindowState& state);

// The applied channels, common gain and per-channel gains taken into the state, with the
// markers kept on channels that are there. yScale: the Y scale shown (1 volts, 2 millivolts),
// whose units per code follow a new gain.
void AdoptAppliedChannels(MainWindowState& state, int first, int count, int yScale);
