#pragma once
// The kernels of statistics.cpp that have an AVX2 form (statistics_avx2.cpp), called only where the
// processor has it, with the same results.
#include "engine/kernels/statistics.h"

#include <cstdint>

// SplitColumns of 8 columns, whole groups of 16 frames from frame 0; returns the frames done.
int SplitEightColumnsAvx2(const std::int16_t* src, int frames, std::int16_t* const* dst);

// The moments of count contiguous samples.
ChannelMoments RunMomentsAvx2(const std::int16_t* src, int count);
