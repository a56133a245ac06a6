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
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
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
    const SimdForm* best = HasAvx2() ? &Avx2Form : &Sse2Form;
    const char* wanted = std::getenv("FASORIX_KERNELS");
    if (!wanted)
        return best;
    if (std::strcmp(wanted, "plain") == 0)
        return nullptr;
    if (std::strcmp(wanted, "sse2") == 0)
        return &Sse2Form;
    return best;
}

}  // namespace fasorix
