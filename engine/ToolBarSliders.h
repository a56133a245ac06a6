#pragma once
// The tool bar's rate and size sliders as the records hold them: their ranges as the board's
// lists and limits give them, and the positions within those ranges. The window shows them.
#include "engine/Capabilities.h"
#include "engine/state/MainWindowState.h"

#include <cstdint>
#include <optional>

// The rate slider's range: the positions of the driver's rate list (its first rate at the right
// end, then the doubled and the quadrupled rate where the board has them), else the board's
// lowest to highest rate in whole kHz, at least 1. The position stays within it.
void TakeRateSliderRange(MainWindowState& state, const RateLimits& limits);

// The rate slider's top for a board without a rate list that samples `channels` channels: its
// highest rate in kHz, shared by the channels where the board shares its rate among them.
void TakeSharedRateSliderTop(MainWindowState& state, float highestRate, int channels);

// The size slider's range: the indexes of the driver's size list, else 256 samples to the
// board's largest block. The position stays within it.
void TakeSizeSliderRange(MainWindowState& state);

// The size slider's top for a board without a size list that samples `channels` channels: the
// board's largest block, shared by the channels unless the board counts its blocks per channel.
void TakeSharedSizeSliderTop(MainWindowState& state, bool perChannel, int channels);

// The size slider moved by the steps that keep the block's samples when the rate mode changed
// from previousMode, where its range has room for that; false when it stays.
bool MoveSizeSliderForRateMode(MainWindowState& state, int previousMode);

// The rate slider's position of the rate in force: its listed rate nearest to the rate (or the
// position of the doubled or quadrupled rate), else the rate in kHz, per channel on a plain
// board; within the slider's range.
int RateSliderPositionInForce(const MainWindowState& state);

// The rate in force as the rate box shows it: on an extended board the rate asked of the board
// (over all channels where the board counts so), elsewhere the rate per channel that the caption
// shows, also for file data.
float RateInBox(const MainWindowState& state);

// The first index of the board's size list whose size holds size samples; none when no listed
// size does.
std::optional<int> ListedSizeHolding(const DeviceDescription& device, std::int64_t size);
