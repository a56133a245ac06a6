#pragma once
// The spectrum object of the Fasorix library and the extra slots of its factory. The slot
// order is the contract between the library and the program, which are built separately.
#include "quorvi/IComponentFactory.h"
#include "quorvi/WinTypes.h"

#include <cstdint>

// N is the transform size in force: a power of two from 16 to 262144, 0 before a set-up.
// Spectra are N/2 floats: bins 1..N/2-1, then the Nyquist bin; the DC bin is never reported.
// The object checks no array length: callers pass arrays of the sizes stated below.
class IFasorix {
public:
    virtual int AddRef() = 0;   // 0: new reference count
    virtual int Release() = 0;  // 1: new count; at 0 the object and its buffers are gone
    virtual bool Setup(
        int size, int windowType,
        bool
            withInverse) = 0;  // 2: size rounded up to a power of two; window 0 none..7; false leaves the state as it was
    virtual int LoadFloat(
        const float* samples,
        int count) = 0;  // 3: reads min(count, N) samples, removes their mean, windows; returns N (0 before set-up)
    virtual int LoadInt32(const std::int32_t* samples, int count) = 0;  // 4: as LoadFloat
    virtual int LoadInt16(const std::int16_t* samples, int count) = 0;  // 5: as LoadFloat
    virtual float*
    GetData() = 0;  // 6: the work buffer, N floats owned by the object, valid until the next Setup or the last Release
    virtual int GetSize() = 0;  // 7: N
    virtual void Transform(
        bool
            inverse) = 0;  // 8: in place on the work buffer; forward gives the packed spectrum (float 0 DC, 1 Nyquist, then re/im pairs), inverse gives N/2 times the samples
    virtual void GetMagnitudePhase(
        float* out) = 0;  // 9: writes N/2-1 pairs {magnitude, atan2(re, im)} to the caller's N-2 floats
    virtual float GetAmplitude(
        float*
            out) = 0;  // 10: writes N/2 amplitudes of the packed spectrum; returns the largest, 0 when out is null or N is 0
    virtual float GetPower(float* out) = 0;         // 11: as GetAmplitude with squared amplitudes
    virtual float GetLogAmplitude(float* out) = 0;  // 12: as GetAmplitude with log10 of the amplitudes

protected:
    ~IFasorix() = default;
};

// The Fasorix StaticFactory: CreateInstance("IFasorix", 0) gives an IFasorix* with one reference.
class IFasorixFactory : public IComponentFactory {
public:
    virtual bool Attach(HMODULE module) = 0;     // 1: runs the processor test that chooses the kernels; true
    virtual bool Detach() = 0;                   // 2: true
    virtual const char* GetBaseKey() = 0;        // 3: registry section below SOFTWARE, a static string
    virtual const char* GetComponentName() = 0;  // 4: registry key name below the base key, a static string
    virtual const char* GetInterfaceName() = 0;  // 5: the interface name CreateInstance accepts, a static string

protected:
    ~IFasorixFactory() = default;
};
