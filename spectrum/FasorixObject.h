#pragma once
// The reference-counted spectrum object behind IFasorix: one transform size with its tables,
// a work buffer, and the window in force.
#include "quorvi/IFasorix.h"

#include <cstdint>

namespace fasorix {

class FasorixObject final : public IFasorix {
public:
    int AddRef() override;
    int Release() override;
    bool Setup(int size, int windowType, bool withInverse) override;
    int LoadFloat(const float* samples, int count) override;
    int LoadInt32(const std::int32_t* samples, int count) override;
    int LoadInt16(const std::int16_t* samples, int count) override;
    float* GetData() override;
    int GetSize() override;
    void Transform(bool inverse) override;
    void GetMagnitudePhase(float* out) override;
    float GetAmplitude(float* out) override;
    float GetPower(float* out) override;
    float GetLogAmplitude(float* out) override;

private:
    ~FasorixObject();
    bool Rebuild(int size, bool withInverse);
    void ReleaseBuffers();
    template <typename Sample> int Load(const Sample* samples, int count);

    int RefCount = 0;
    int N = 0;
    float* Data = nullptr;
    float* Twiddles = nullptr;
    float* InverseTwiddles = nullptr;
    std::uint32_t* SwapList = nullptr;
    float* Window = nullptr;
    // The twiddle tables regrouped for the transform; without them it works from the tables.
    float* Plan = nullptr;
    float* InversePlan = nullptr;
    int WindowType = 0;
};

}  // namespace fasorix
