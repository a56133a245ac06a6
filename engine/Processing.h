#pragma once
// Shared by block processing, painting and the marker readouts.
#include "quorvi/WinTypes.h"

class TMainWindowForm;

// The 32 channel colours of the current colour scheme, by board channel.
extern COLORREF ChannelPalette[32];

// Trigger offset of a board channel into the interleaved block: the software trigger's
// offset while that trigger is on, else 0, so that offsets found before the trigger was
// switched off no longer shift the data.
int ActiveSyncOffset(const TMainWindowForm& form, int boardChannel);

// Frames of `stride` interleaved values that can be read from `start` in a buffer of
// `values` values, at most `wanted`.
int ReadableFrames(int values, long long start, int stride, int wanted);
