#pragma once
#include "quorvi/WinTypes.h"

void Sleep(DWORD ms);
// The pause after an engine status message, so that the user can read it (500 ms).
// Tests set it to 0.
void StatusPause();
void SetStatusPauseMs(DWORD ms);
