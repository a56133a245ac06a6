// The column pass's inner loop on AVX2; this file is built for AVX2 and is called only when the
// processor test found it.
#include "components/lupanel/ColumnKernels.h"
#include "components/lupanel/ColumnRuns.h"

#include <immintrin.h>

namespace {

struct ShortLanes {
    using Value = std::int16_t;
    using Vec = __m256i;
    static constexpr int kPerVector = 16;
    static constexpr Value kHighest = 32767;
    static constexpr Value kLowest = -32768;
    static Vec Load(const Value* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(Value* p, Vec v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static Vec Splat(Value v) { return _mm256_set1_epi16(v); }
    static Vec Min(Vec x, Vec low) { return _mm256_min_epi16(x, low); }
    static Vec Max(Vec x, Vec high) { return _mm256_max_epi16(x, high); }
};

// vminps and vmaxps return their second operand when the sample is NaN: the running value stays.
struct FloatLanes {
    using Value = float;
    using Vec = __m256;
    static constexpr int kPerVector = 8;
    static constexpr Value kHighest = __builtin_inff();
    static constexpr Value kLowest = -__builtin_inff();
    static Vec Load(const Value* p) { return _mm256_loadu_ps(p); }
    static void Store(Value* p, Vec v) { _mm256_storeu_ps(p, v); }
    static Vec Splat(Value v) { return _mm256_set1_ps(v); }
    static Vec Min(Vec x, Vec low) { return _mm256_min_ps(x, low); }
    static Vec Max(Vec x, Vec high) { return _mm256_max_ps(x, high); }
};

}  // namespace

ColumnKernels Avx2ColumnKernels()
{
    return {ShortLanes::kPerVector, column_runs::Scan<ShortLanes>, FloatLanes::kPerVector,
            column_runs::Scan<FloatLanes>};
}
