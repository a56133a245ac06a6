#pragma once
// Hot plug: a board that can tell whether it is connected is asked once a second; when it
// comes back, its driver initialises it again.
#include "engine/state/MainWindowState.h"

// HotPlug set when the board can tell its connection; true when it is to be checked.
bool TakeUpHotPlug(MainWindowState& state);

// The board as it answers a connection check.
enum class ConnectionChange {
    Unchanged,
    WentAway,  // DeviceConnected is cleared
    CameBack,  // DeviceConnected is set; the board needs ReinitialiseBoard
};

// blockFailedAway: a block failed while the board was away between two checks, so that it
// went and came back unseen.
ConnectionChange CheckConnection(MainWindowState& state, bool blockFailedAway);

// The driver's re-initialisation of a board that came back; true when it went well.
bool ReinitialiseBoard(MainWindowState& state);

// The board reports itself connected.
bool BoardConnected(MainWindowState& state);
