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

// The Y scale the plot shows: codes, volts or millivolts; codes for any other value.
int ShownYScale(const ViewSettings& view);

// The Y axis of traces and of spectra in amplitudes: plus and minus the full scale in the shown
// Y scale (of the selected channel's gain when each channel has its own), over the codes moved
// by the scroll offset. Returns the unit's text in the state's language.
const char* SetScaledYAxis(MainWindowState& state);

// Whether a block's measurements are averaged with those of the blocks before it: while
// running, averaging over two blocks or more, and not one block per start.
bool AveragesBlocks(const MainWindowState& state, bool singleStep);

// Hands the displays the units of the spectrum's axes in the state's language.
void HandSpectrumUnits(MainWindowState& state);

// Whether blocks become spectra: spectrum mode, with the spectrum library loaded.
bool ProcessesSpectra(const MainWindowState& state);

// A held spectrum in amplitudes takes the Y scale and input range now chosen: its level axis and
// units came with its block, and no block may come before the next paint.
void RescaleHeldSpectrum(MainWindowState& state);

// The spectrum's axes before a block is shown, as the settings give them: the frequencies up to
// half the channel rate, and the levels from the floor up to 0 dB (or the Y scale's amplitudes);
// the displays get the units in the state's language.
void SetSpectrumAxesWithoutBlock(MainWindowState& state, const AcquisitionModes& modes);

// No block is shown any more: nothing measured from the last one or its run is kept (the frame
// rate included), and the next block starts the averages afresh.
void ForgetBlock(MainWindowState& state);

// Processes the pending block into the view record (and the spectra and measurements it
// asks for). The statistics are the whole block's in both modes. A block whose transform the
// spectrum object refuses shows no spectrum and notes the refused length in
// RefusedTransformInput. False when there is no valid block or a buffer cannot be had.
bool ProcessBlock(MainWindowState& state, const AcquisitionModes& modes);
