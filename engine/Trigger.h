#pragma once
// The software trigger of boards without a hardware one: where each channel's shown part
// of the block begins.
#include "engine/state/MainWindowState.h"

// Scans the block's column of board channel `channel` for the trigger edge through `level`
// and sets that channel's SyncOffset to the first value to show (0 when no edge confirms).
// A channel outside the block's columns changes nothing.
void FindSyncPoint(MainWindowState& state, int channel, int prehistory, int level);
