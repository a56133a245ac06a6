/*
 * Works out the ranges and positions of the tool bar's rate and block-size sliders from the
 * board's description in MainWindowState. Each slider either indexes a list the board offers or
 * gives its value directly, in kHz for the rate and in samples for the size. TakeRange sets a
 * whole range. TakeTop changes only the top, for when channels share the rate or the block. Both
 * clamp the position into the new range. The other helpers turn the rate in force back into a
 * slider position and find a listed size.
 */
#include "engine/ToolBarSliders.h"

#include "engine/ParameterRecords.h"
#include "engine/TypedValues.h"
#include "quorvi/AdcParamCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kSmallestSliderBlock = 256;

// A range whose top is below its bottom holds its bottom alone.
void TakeRange(int& min, int& max, int& position, int bottom, int top)
{
    min = bottom;
    max = std::max(top, bottom);
    // For example, bottom 5 and top 3 give min 5, max 5 and position 5.
    position = std::clamp(position, min, max);
}

// A new top below the bottom takes the bottom down with it.
void TakeTop(int& min, int& max, int& position, int top)
{
    max = top;
    // For example, min 256 with a new top of 100 gives min 100 and max 100.
    min = std::min(min, top);
    position = std::clamp(position, min, max);
}

// Whole kHz of a rate in Hz; 0 for none.
int WholeKilohertz(float rate)
{
    const float kHz = rate * 0.001f;
    // The negated test also sends NaN to 0.
    if (!(kHz > 0.0f))
        return 0;
    // Values too large for an int are held at INT32_MAX rather than cast.
    return kHz < static_cast<float>(INT32_MAX) ? static_cast<int>(kHz) : INT32_MAX;
}

}  // namespace

void TakeRateSliderRange(MainWindowState& state, const RateLimits& limits)
{
    if (state.RateList) {
        // After the list entries come one or two extra positions for rate modes 2 and 4, which sit
        // at RateCount and RateCount + 1 (see RateSliderPositionInForce).
        const int top = state.HasRate4Positions ? state.RateCount + 1
            : state.HasRate2Position            ? state.RateCount
                                                : state.RateCount - 1;
        TakeRange(state.RateSliderMin, state.RateSliderMax, state.RateSliderPosition, 0, top);
        return;
    }
    const int lowest = WholeKilohertz(limits.lowest);
    const int highest = WholeKilohertz(limits.highest);
    // A lowest rate below 1 kHz becomes 1, and so does a highest that gives none.
    TakeRange(state.RateSliderMin, state.RateSliderMax, state.RateSliderPosition, lowest != 0 ? lowest : 1,
              highest > 0 ? highest : 1);
}

void TakeSharedRateSliderTop(MainWindowState& state, float highestRate, int channels)
{
    const std::uint32_t notShared = ADCEXT_RATE_PER_CHANNEL | ADCEXT_RATE_NOT_SHARED;
    // The highest rate is split among the channels unless the extended caps say the rate is per
    // channel or not shared; for example, 200000 Hz over 4 channels gives 50000 Hz.
    if ((state.DeviceCaps & 1) && channels > 0 && !(ExtCapsFlags(state) & notShared))
        highestRate /= static_cast<float>(channels);
    // Adding 0.5 rounds to the nearest kHz, and the clamp comes before the int cast.
    const double kHz = std::min<double>(highestRate * 0.001f + 0.5, INT32_MAX);
    TakeTop(state.RateSliderMin, state.RateSliderMax, state.RateSliderPosition, static_cast<int>(kHz));
}

void TakeSizeSliderRange(MainWindowState& state)
{
    if (state.SizeList) {
        // A list slider restarts at entry 0.
        state.SizeSliderPosition = 0;
        TakeRange(state.SizeSliderMin, state.SizeSliderMax, state.SizeSliderPosition, 0,
                  std::max(state.SizeCount - 1, 0));
        return;
    }
    // A direct slider starts at the current block size, which TakeRange clamps into 256 to
    // MaxBlockSize.
    state.SizeSliderPosition = state.BlockSize;
    TakeRange(state.SizeSliderMin, state.SizeSliderMax, state.SizeSliderPosition, kSmallestSliderBlock,
              state.MaxBlockSize);
}

void TakeSharedSizeSliderTop(MainWindowState& state, bool perChannel, int channels)
{
    // A shared block splits MaxBlockSize among the channels; for example, 65536 over 4 channels
    // gives a top of 16384.
    const int top = perChannel || channels <= 0 ? state.MaxBlockSize : state.MaxBlockSize / channels;
    TakeTop(state.SizeSliderMin, state.SizeSliderMax, state.SizeSliderPosition, top);
}

bool MoveSizeSliderForRateMode(MainWindowState& state, int previousMode)
{
    if (!state.SizeSliderShown || state.RateMode == previousMode)
        return false;
    const int target = state.SizeSliderPosition + SizeStepsForModeChange(previousMode, state.RateMode);
    // If the step would leave the range, the position stays where it is, and false tells the
    // caller nothing moved.
    if (target < state.SizeSliderMin || target > state.SizeSliderMax)
        return false;
    state.SizeSliderPosition = target;
    return true;
}

int RateSliderPositionInForce(const MainWindowState& state)
{
    int position = 0;
    if (state.RateList && state.RateCount > 0) {
        if (state.RateMode == 2 || state.RateMode == 4) {
            // Modes 2 and 4 have their own positions past the list's entries.
            position = state.RateMode == 4 ? state.RateCount + 1 : state.RateCount;
        } else {
            int nearest = 0;
            for (int i = 1; i < state.RateCount; ++i)
                if (std::fabs(state.RateList[i] - state.SamplingRate)
                    < std::fabs(state.RateList[nearest] - state.SamplingRate))
                    nearest = i;
            // The list runs the opposite way to the slider: entry i sits at RateCount - 1 - i. For
            // example, with 4 rates, entry 0 is at position 3. On a tie, the lower index wins
            // because the test is strict.
            position = state.RateCount - 1 - nearest;
        }
    } else {
        float rate = state.SamplingRate;
        // In device mode 0, SamplingRate covers all channels, so it is split per channel; for
        // example, 100000 Hz over 4 channels shows as 25 kHz.
        if (state.DeviceMode == 0 && state.ChannelCount > 0)
            rate /= static_cast<float>(state.ChannelCount);
        position = static_cast<int>(std::clamp(std::lround(rate / 1000.0f), 0L, static_cast<long>(INT32_MAX)));
    }
    return std::clamp(position, state.RateSliderMin, state.RateSliderMax);
}

float RateInBox(const MainWindowState& state)
{
    // The header's rate is used only when it is positive and the device mode is not 1.
    if (state.DeviceMode != 1 && state.HeaderRate > 0.0f)
        return state.HeaderRate;
    return state.SamplingRate;
}

std::optional<int> ListedSizeHolding(const DeviceDescription& device, std::int64_t size)
{
    if (!device.SizeList)
        return std::nullopt;
    // The count is capped at kMaxListEntries. The result is the first entry that holds at least
    // size; for example, entries 1024 and 4096 with a size of 2000 give index 1.
    const int count = std::min(device.SizeCount, kMaxListEntries);
    for (int i = 0; i < count; ++i)
        if (device.SizeList[i] >= size)
            return i;
    return std::nullopt;
}
