#pragma once
// The column pass's inner loop in each instruction set this build holds (column_runs::Scan).
#include <cstdint>

struct ColumnKernels {
    int shortsPerVector;
    const std::int16_t* (*shorts)(const std::int16_t* p, const std::int16_t* end, int vectors, std::int16_t* laneLow,
                                  std::int16_t* laneHigh);
    int floatsPerVector;
    const float* (*floats)(const float* p, const float* end, int vectors, float* laneLow, float* laneHigh);
};

ColumnKernels Sse2ColumnKernels();
// Built for AVX2 alone: call only where the processor has it.
ColumnKernels Avx2ColumnKernels();
