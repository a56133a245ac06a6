// The processor test that chooses the fast form.
#include "spectrum/simd_choice.h"

#include <cstdlib>
#include <cstring>

namespace fasorix {

int UseSimd = 0;
const SimdForm* ActiveSimdForm = nullptr;

namespace {

bool HasAvx2()
{
    // The builtin's processor data is set up here first, so the feature tests below hold even when
    // this runs before static constructors have.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

bool HasAvx512()
{
    __builtin_cpu_init();
    return HasAvx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

}  // namespace

bool HasSimd()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2");
}

const SimdForm* ChooseSimdForm()
{
    if (!HasSimd())
        return nullptr;
    // Without FASORIX_KERNELS this is the widest form the processor runs.
    const SimdForm* best = HasAvx512() ? &Avx512Form : HasAvx2() ? &Avx2Form : &Sse2Form;
    const char* wanted = std::getenv("FASORIX_KERNELS");
    if (!wanted)
        return best;
    if (std::strcmp(wanted, "plain") == 0)
        return nullptr;
    if (std::strcmp(wanted, "sse2") == 0)
        return &Sse2Form;
    // Any other text, "avx512" included, and "avx2" on a processor without it, keep best, so the
    // variable never picks a set the processor lacks.
    if (std::strcmp(wanted, "avx2") == 0 && HasAvx2())
        return &Avx2Form;
    return best;
}

}  // namespace fasorix
