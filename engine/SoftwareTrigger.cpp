/*
 * Scans one column of an interleaved block for the first sample that crosses the trigger level in
 * the wanted direction. Each candidate is then confirmed by the average of the frames that follow
 * it. Crosses and Confirms hold the two direction tests, and FindSyncFrame steps one frame at a
 * time from the prehistory on.
 */
#include "engine/SoftwareTrigger.h"

#include <algorithm>

namespace {

constexpr int kMaxSmoothing = 32;

bool Crosses(int previous, int current, int level, bool rising)
{
    return rising ? previous < level && current >= level : previous > level && current <= level;
}

bool Confirms(int average, int level, bool rising)
{
    return rising ? average >= level : average <= level;
}

}  // namespace

int FindSyncFrame(const SyncSearch& s)
{
    if (!s.samples || s.columns <= 0 || s.column < 0 || s.column >= s.columns)
        return -1;
    const std::size_t n = s.sampleCount;
    const std::size_t step = static_cast<std::size_t>(s.columns);
    const int smoothing = std::clamp(s.smoothing, 1, kMaxSmoothing);
    const std::size_t prehistory = s.prehistory > 0 ? static_cast<std::size_t>(s.prehistory) : 0;

    // The scan starts prehistory frames into the block, so the frame it returns leaves that many
    // frames before the edge; for example, column 1 of 4 with prehistory 10 starts at index 41.
    std::size_t p = static_cast<std::size_t>(s.column) + prehistory * step;
    if (p >= n)
        return -1;
    // With no prehistory the first sample is its own previous value, so it can never count as a
    // crossing.
    int previous = s.samples[prehistory > 0 ? p - step : p];
    int frame = 0;
    do {
        const int current = s.samples[p];
        // A crossing is not confirmed if its smoothing following frames would run past n; the scan
        // then moves on.
        if (Crosses(previous, current, s.level, s.rising) && p + static_cast<std::size_t>(smoothing) * step < n) {
            float sum = 0.0f;
            for (int k = 1; k <= smoothing; ++k)
                sum += static_cast<float>(s.samples[p + static_cast<std::size_t>(k) * step]);
            const int average = static_cast<int>(sum / static_cast<float>(smoothing) + 0.5f);
            if (Confirms(average, s.level, s.rising))
                return frame;
        }
        previous = current;
        p += step;
        ++frame;
    } while (frame < s.scanFrames - 32 && p < n);
    return -1;
}
