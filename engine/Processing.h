#pragma once
// Block processing: the block of interleaved samples becomes time traces or the channels'
// spectra, with the per-channel measurements and the view record the plot is drawn from.
// Shared with painting and the marker readouts.
#include "engine/state/MainWindowState.h"
#include "quorvi/WinTypes.h"

// Trigger offset of a board channel into the interleaved block: the software trigger's
// offset while that trigger is on, else 0, so that offsets found before the trigger was
// switched off no longer shift the data.
int ActiveSyncOffset(const TriggerSettings& trigger, int boardChannel);

// Frames of `stride` interleaved values that can be read from `start` in a buffer of
// `values` values, at most `wanted`.
int ReadableFrames(int values, long long start, int stride, int wanted);

// The acquisition modes that processing and the marker readouts depend on.
struct AcquisitionModes {
    bool singleStep = false;  // one block per start: the block is never averaged with others
    bool burst = false;       // the board reads in bursts: the rate is per channel
};

// Processes the pending block into the view record (and the spectra and measurements it
// asks for). False when there is no valid block or a buffer cannot be had.
bool ProcessBlock(MainWindowState& state, const AcquisitionModes& modes);
