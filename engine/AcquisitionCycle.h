#pragma once
// The acquisition cycle's decisions: what a ready message or a poll tick means, reading the
// block, how long a block takes and what the status bar says of a long wait.
#include "engine/state/MainWindowState.h"
#include "engine/texts/LocalText.h"

// Blocks that may fail in a row (read, apply or start) before the run is stopped.
inline constexpr int MAX_FAILED_BLOCKS = 5;

// What a ready message or a poll tick means for the block awaited.
enum class ReadyOutcome {
    Stopped,     // the run has ended: the tick or message belongs to no block of it
    NotAwaited,  // no start awaits its block, or the hot-plug board is away
    NotReady,    // the block is still being acquired
    BoardAway,   // not ready because the hot-plug board went with the block
    PowerOff,    // the board switched its power off
    BlockReady,  // the block can be read
};

// blockAwaited: the message belongs to the start whose block is awaited. A polled board is
// asked whether its block is there.
ReadyOutcome CheckReady(MainWindowState& state, bool blockAwaited);

// The hot-plug board is there as far as the program and the driver know.
bool BoardPresent(MainWindowState& state);

// A block read, or why none could be.
struct BlockRead {
    bool valid = false;
    int samples = 0;  // the samples asked for, 0 when no buffer could hold them
    LocalizedText failure;
};

// Reads the block of PendingBlock samples per channel into Samples, the board stopped.
BlockRead ReadBlock(MainWindowState& state);

// "GetData returned -1": a failed driver call as the user is told of it.
LocalizedText CallFailure(const char* call, int result);

// What a failed block leads to.
enum class FailureOutcome {
    BoardAway,  // the hot-plug board is away: not the driver's fault, nothing counted
    Retry,      // counted; the next block is tried
    Stop,       // MAX_FAILED_BLOCKS failed in a row: the run ends
};

// failures: the blocks failed in a row, counted up unless the board is away.
FailureOutcome CountBlockFailure(MainWindowState& state, int& failures);

// Seconds a block of the applied size and rate takes; 0 when the rate is not known.
double ExpectedBlockSeconds(const AcquisitionSettings& acquisition, const TriggerSettings& trigger);

// The status bar's text after waiting for a block this many seconds: nothing within a
// second or within the block's expected time when that is short; the progress while within
// its expected time; a wait for the trigger (or the external start) or for the block once it
// takes more than twice as long. externalStart: the block waits for an external start.
LocalizedText BlockWaitText(const MainWindowState& state, double waited, bool externalStart);
