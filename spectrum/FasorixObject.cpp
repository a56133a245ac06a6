/*
 * Implements the spectrum object. Setup sizes it to a power of two and builds its twiddle tables,
 * swap list, plans and window. A Load call fills the work buffer with centred, optionally windowed
 * samples padded with zeros, Transform runs the real FFT in place, and the Get calls turn the
 * packed result into spectra. The load, transform and spectrum calls return at once while N is 0,
 * which holds before a successful Setup and after a failed rebuild. Each computing step uses the
 * chosen SIMD form when one is active and the plain kernels otherwise.
 */
#include "spectrum/FasorixObject.h"

#include "spectrum/kernels.h"
#include "spectrum/simd_choice.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace fasorix {
namespace {

// Buffers start on a cache line, so that no full-width load or store of the kernels straddles two.
constexpr std::size_t BufferAlignment = 64;

// count zeroed values, or null; freed with std::free.
template <typename T> T* Allocate(int count)
{
    // aligned_alloc needs a size that is a multiple of the alignment, so the byte count rounds up
    // to whole cache lines: 18 floats are 72 bytes and take 128, and the padding is zeroed too.
    const std::size_t bytes =
        (std::size_t(count) * sizeof(T) + BufferAlignment - 1) / BufferAlignment * BufferAlignment;
    void* buffer = std::aligned_alloc(BufferAlignment, bytes);
    if (buffer)
        std::memset(buffer, 0, bytes);
    return static_cast<T*>(buffer);
}

int RoundUpToPowerOfTwo(int size)
{
    int n = 1;
    // Doubles until reaching size or passing the largest transform: 1000 gives 1024, 16 stays 16,
    // and anything above MaxTransformSize ends one step past it, which Setup rejects.
    while (n < size && n <= MaxTransformSize)
        n *= 2;
    return n;
}

}  // namespace

// The destructor is private, so an object is destroyed only through Release when its count reaches
// zero.
FasorixObject::~FasorixObject()
{
    ReleaseBuffers();
}

int FasorixObject::AddRef()
{
    return ++RefCount;
}

int FasorixObject::Release()
{
    const int count = --RefCount;
    // The count is taken from the decrement before delete, since the members are gone afterwards.
    if (count == 0)
        delete this;
    return count;
}

void FasorixObject::ReleaseBuffers()
{
    std::free(Data);
    std::free(Twiddles);
    std::free(InverseTwiddles);
    std::free(SwapList);
    std::free(Window);
    std::free(Plan);
    std::free(InversePlan);
    // Nulling every pointer lets Rebuild test which allocations failed and keeps a later call from
    // freeing them twice.
    Data = Twiddles = InverseTwiddles = Window = Plan = InversePlan = nullptr;
    SwapList = nullptr;
}

bool FasorixObject::Rebuild(int size, bool withInverse)
{
    // Resetting the type makes Setup draw a window into the fresh, zeroed buffer for any type but
    // 0, which loads without a window.
    WindowType = 0;
    N = size;
    ReleaseBuffers();
    Data = Allocate<float>(N);
    Twiddles = Allocate<float>(N);
    // MakeWindow writes entries 0..n, one more than the transform size.
    Window = Allocate<float>(N + 2);
    // If an inverse is requested later and this table is missing, Setup rebuilds.
    if (withInverse)
        InverseTwiddles = Allocate<float>(N);
    // Above MaxSwapListSize no list is made, and the transform permutes by bit reversal instead.
    if (N <= MaxSwapListSize)
        SwapList = Allocate<std::uint32_t>(N / 2 + 1);
    // FftPlanSize is 0 for sizes transformed without a plan, and then both plans stay null.
    if (const int planSize = FftPlanSize(N); planSize > 0) {
        Plan = Allocate<float>(planSize);
        if (withInverse)
            InversePlan = Allocate<float>(planSize);
    }
    // Without its swap list a transform permutes on the fly, and without a plan it works from
    // the tables, so only the others are vital.
    if (!Data || !Twiddles || !Window || (withInverse && !InverseTwiddles)) {
        // An N of 0 marks the object unusable, so later load, transform and spectrum calls return
        // at once.
        N = 0;
        return false;
    }
    MakeTwiddles(Twiddles, N, false);
    if (InverseTwiddles)
        MakeTwiddles(InverseTwiddles, N, true);
    // MakeSwapTable takes the complex size N/2, which is the number of elements the permutation
    // reorders.
    if (SwapList)
        MakeSwapTable(SwapList, N / 2);
    if (Plan)
        MakeFftPlan(Plan, Twiddles, N);
    if (InversePlan)
        MakeFftPlan(InversePlan, InverseTwiddles, N);
    return true;
}

bool FasorixObject::Setup(int size, int windowType, bool withInverse)
{
    // Sizes of 1 or less become 1, which falls below MinTransformSize; other sizes round up, so
    // 1000 asks for a 1024-point transform.
    const int n = size <= 1 ? 1 : RoundUpToPowerOfTwo(size);
    if (n < MinTransformSize || n > MaxTransformSize)
        return false;
    // Tables are rebuilt only when the size changes or an inverse is wanted but absent; a request
    // without an inverse keeps an existing inverse table.
    if ((n != N || (withInverse && !InverseTwiddles)) && !Rebuild(n, withInverse))
        return false;
    // Out-of-range types are clamped, so 12 becomes the last type and -1 becomes 0; the window is
    // redrawn only when the type changes.
    const int type = std::clamp(windowType, 0, WindowTypeCount - 1);
    if (type != WindowType) {
        WindowType = type;
        MakeWindow(Window, N, WindowType);
    }
    return true;
}

int FasorixObject::LoadInt16(const std::int16_t* samples, int count)
{
    if (N == 0)
        return 0;
    // A null pointer loads nothing, and count is limited to N.
    count = samples ? std::clamp(count, 0, N) : 0;
    // Type 0 passes no window, so the samples are only centred.
    const float* window = WindowType != 0 ? Window : nullptr;
    if (UseSimd && ActiveSimdForm)
        ActiveSimdForm->loadInt16(samples, count, window, Data);
    else
        LoadInt16Samples(samples, count, window, Data);
    // The kernels write only the first count values, and the rest pad the transform with zeros.
    std::fill(Data + count, Data + N, 0.0f);
    return N;
}

template <typename Sample> int FasorixObject::Load(const Sample* samples, int count)
{
    if (N == 0)
        return 0;
    count = samples ? std::clamp(count, 0, N) : 0;
    // Double keeps the sum of any 16-bit block exact and vectorises, unlike extended precision.
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += samples[i];
    // The mean covers only the loaded samples: {1, 2, 3} gives 2 and loads -1, 0, 1, and the zero
    // padding is not counted.
    const double mean = count > 0 ? sum / count : 0.0;
    for (int i = 0; i < count; ++i) {
        const double centred = samples[i] - mean;
        Data[i] = static_cast<float>(WindowType != 0 ? centred * Window[i] : centred);
    }
    std::fill(Data + count, Data + N, 0.0f);
    return N;
}

int FasorixObject::LoadFloat(const float* samples, int count)
{
    return Load(samples, count);
}
int FasorixObject::LoadInt32(const std::int32_t* samples, int count)
{
    return Load(samples, count);
}

float* FasorixObject::GetData()
{
    return Data;
}

int FasorixObject::GetSize()
{
    return N;
}

void FasorixObject::Transform(bool inverse)
{
    if (N == 0)
        return;
    // On an object set up without inverse tables, an inverse call returns and leaves Data
    // untouched.
    const float* table = inverse ? InverseTwiddles : Twiddles;
    if (!table)
        return;
    // A null plan is allowed; the kernels then work in place from the twiddle table.
    const float* plan = inverse ? InversePlan : Plan;
    if (UseSimd && ActiveSimdForm)
        ActiveSimdForm->realFft(Data, table, plan, SwapList, N, inverse);
    else
        RealFftPlanned(Data, table, plan, SwapList, N, inverse);
}

void FasorixObject::GetMagnitudePhase(float* out)
{
    if (N == 0 || !out)
        return;
    // This always uses the plain kernel; no fast form is called here.
    MagnitudePhase(Data, out, N);
}

float FasorixObject::GetAmplitude(float* out)
{
    if (N == 0 || !out)
        return 0.0f;
    // The plain kernels return the maximum, while the fast forms write it through a pointer; both
    // paths hand back the kernel's maximum.
    if (!(UseSimd && ActiveSimdForm))
        return AmplitudeSpectrum(Data, out, N);
    float maximum = 0.0f;
    ActiveSimdForm->amplitudeSpectrum(Data, out, N, &maximum);
    return maximum;
}

float FasorixObject::GetPower(float* out)
{
    if (N == 0 || !out)
        return 0.0f;
    if (!(UseSimd && ActiveSimdForm))
        return PowerSpectrum(Data, out, N);
    float maximum = 0.0f;
    ActiveSimdForm->powerSpectrum(Data, out, N, &maximum);
    return maximum;
}

float FasorixObject::GetLogAmplitude(float* out)
{
    if (N == 0 || !out)
        return 0.0f;
    if (!(UseSimd && ActiveSimdForm))
        return LogSpectrum(Data, out, N);
    float maximum = 0.0f;
    ActiveSimdForm->logSpectrum(Data, out, N, &maximum);
    return maximum;
}

}  // namespace fasorix
