#pragma once
// A main window holding a block of samples, with a fresh directory for the files of a test.
#include "tests/support/temp_dir.h"
#include "tests/ui/MainWindowFixture.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<char> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::vector<std::int16_t> FileSamples(const std::string& path)
{
    const std::vector<char> bytes = FileBytes(path);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string SampleBytes(const std::vector<std::int16_t>& samples)
{
    return std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
}

inline bool FileExists(const std::string& path)
{
    return std::ifstream(path).good();
}

// A driver that answers the bits and the input range.
class RangedAdcDevice : public FakeAdcDevice {
public:
    int Param(int code, void* value) override
    {
        if (code == ADCP_BITS) {
            *static_cast<int*>(value) = bits;
            return 1;
        }
        if (code == ADCP_INPUT_RANGE) {
            *static_cast<float*>(value) = range;
            return 1;
        }
        return FakeAdcDevice::Param(code, value);
    }
    int bits = 12;
    float range = 10.0f;
};

class DataFilesFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        form->State.ADC = &device;
        // What the main window asked while it was built is not the data files' business.
        dialogs.ClearQuestions();
    }

    // A block of frames × channels samples, sample i = first + i, as acquisition leaves it.
    void HoldBlock(int frames, int channels, int first = 0)
    {
        ASSERT_TRUE(form->State.Samples.Resize(frames * channels * 2, false));
        for (int i = 0; i < frames * channels * 2; ++i)
            *form->State.Samples.ItemPtr(i) = static_cast<std::int16_t>(first + i);
        form->State.PendingBlock = form->State.AppliedBlockSize = form->State.BlockSize = frames;
        form->State.ChannelCount = channels;
        form->State.DataValid = 1;
    }

    std::vector<std::int16_t> HeldSamples(int count, int from = 0) const
    {
        return {form->State.Samples.ItemPtr(from), form->State.Samples.ItemPtr(from) + count};
    }

    RangedAdcDevice device;
    TempDir dir;
};
