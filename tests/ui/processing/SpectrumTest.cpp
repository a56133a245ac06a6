#include "tests/support/controls.h"
#include "tests/ui/processing/ProcessingFixture.h"

#include <algorithm>

namespace {

class SpectrumProcessing : public ProcessingFixture {
protected:
    void SetUp() override
    {
        ProcessingFixture::SetUp();
        ASSERT_NE(fasorix.object, nullptr) << "libFasorix.so not loaded";
        UseSpectrum(fasorix.object);
        form->State.ActualRate = 8000.0f;
        form->State.DeviceMode = 1;  // the rate counts one channel
        Choose(Control<TRadioGroup>(form->Settings, "RadioGroupFFTAmpMode"), 0);
    }

    const float* Shown() const { return static_cast<const float*>(form->State.View.Data); }

    LoadedComponent<IFasorix> fasorix{"Fasorix", "libFasorix.so", "IFasorix"};
};

TEST_F(SpectrumProcessing, ToneFindsItsFrequency)
{
    form->State.CalcParams = 1;
    form->State.ShowSpectralParams = 1;
    Choose(Control<TComboBox>(form->Settings, "ComboBoxWindow"), 2);
    PutBlock(Sine(1024, 128, 10000), 1);
    ASSERT_TRUE(form->ProcessData());
    EXPECT_EQ(form->State.View.Mode, 1);
    EXPECT_EQ(form->State.View.Points, 512);
    const float* s = Shown();
    EXPECT_EQ(std::max_element(s, s + 512) - s, 127);
    EXPECT_FLOAT_EQ(form->State.Stats[0].PeakFrequency, 1000.0f);
    EXPECT_FLOAT_EQ(form->State.View.X1, 4.0f);  // kHz
}

TEST_F(SpectrumProcessing, ChannelSpectraInterleaveLikeTheSamples)
{
    std::vector<std::vector<short>> channels;
    for (int c = 0; c < 4; ++c)
        channels.push_back(Sine(256, 10 + 7 * c, 5000));
    PutBlock(Interleave(channels), 4);
    ASSERT_TRUE(form->ProcessData());
    EXPECT_EQ(form->State.View.Channels, 4);
    EXPECT_GE(form->State.Spectrum.GetSize(), 128 * 4);
    const float* s = Shown();
    for (int c = 0; c < 4; ++c) {
        int peak = 0;
        for (int j = 0; j < 128; ++j)
            if (s[j * 4 + c] > s[peak * 4 + c])
                peak = j;
        EXPECT_EQ(peak, 10 + 7 * c - 1) << "channel " << c;
    }
}

TEST_F(SpectrumProcessing, TransformLengthFollowsTheSourceOfTheBlock)
{
    struct Case {
        int deviceMode;
        int points;
    } cases[] = {{2, 1024}, {1, 2048}};  // 3000 samples: a file cuts to 2048, a board pads to 4096
    for (const Case& c : cases) {
        form->State.DeviceMode = c.deviceMode;
        PutBlock(Sine(3000, 100, 1000), 1);
        ASSERT_TRUE(form->ProcessData());
        EXPECT_EQ(form->State.View.Points, c.points) << "device mode " << c.deviceMode;
    }
}

TEST_F(SpectrumProcessing, AveragingStartsAtOneNthAndConverges)
{
    form->State.Running = 1;
    form->State.Averaging = 10;
    PutBlock(Sine(1024, 64, 10000), 1);
    ASSERT_TRUE(form->ProcessData());
    std::vector<float> current(form->State.Spectrum.GetFloats(), form->State.Spectrum.GetFloats() + 512);
    EXPECT_EQ(Shown(), form->State.SpectrumAvg.GetFloats());
    EXPECT_NEAR(Shown()[63], current[63] * 0.1f, current[63] * 1e-5f);
    for (int block = 1; block < 100; ++block)
        ASSERT_TRUE(form->ProcessData());
    EXPECT_NEAR(Shown()[63], current[63], current[63] * 1e-3f);

    form->State.Running = 0;
    form->State.AverageStarted = 0;
    ASSERT_TRUE(form->ProcessData());
    EXPECT_TRUE(form->State.SpectrumAvg.IsEmpty());
    EXPECT_EQ(Shown(), form->State.Spectrum.GetFloats());
}

TEST_F(SpectrumProcessing, LogAxisPutsTheStrongestBinAtZeroDecibels)
{
    Choose(Control<TRadioGroup>(form->Settings, "RadioGroupFFTAmpMode"), 1);
    form->Settings->UpDownDB->SetPosition(-120);
    PutBlock(Sine(1024, 64, 10000), 1);
    ASSERT_TRUE(form->ProcessData());
    const float* s = Shown();
    const float largest = *std::max_element(s, s + 512);
    EXPECT_FLOAT_EQ(form->State.View.Y0, -120.0f);
    EXPECT_FLOAT_EQ(form->State.View.Y1, 0.0f);
    EXPECT_FLOAT_EQ(form->State.View.Raw1, largest);
    EXPECT_FLOAT_EQ(form->State.View.Raw0, largest - 6.0f);
}

TEST_F(SpectrumProcessing, UnitTextsGoToBothDisplaysYFirst)
{
    RecordingDisplay plain;
    RecordingDisplay smooth;
    form->State.Display = &plain;
    form->State.DisplayAA = &smooth;
    form->State.Language = 1;
    Choose(Control<TRadioGroup>(form->Settings, "RadioGroupYScale"), 2);
    PutBlock(Sine(256, 8, 1000), 1);
    ASSERT_TRUE(form->ProcessData());
    for (const RecordingDisplay* d : {&plain, &smooth}) {
        ASSERT_EQ(d->calls.size(), 2u);
        EXPECT_EQ(d->calls[0].code, DISP_Y_UNIT);
        EXPECT_EQ(d->calls[0].text, "мВ");
        EXPECT_EQ(d->calls[1].code, DISP_X_UNIT);
        EXPECT_EQ(d->calls[1].text, "кГц");
    }
    form->State.Display = form->State.DisplayAA = nullptr;
}

TEST_F(SpectrumProcessing, StatisticsOfATriggeredSingleChannelStayInsideTheBlock)
{
    form->State.CalcParams = 1;
    form->State.SyncOn = 1;
    form->State.SoftSync = 1;
    form->State.SyncOffset[0] = 4096;  // the whole transform length
    PutBlock(std::vector<short>(4096, 7), 1);
    ASSERT_TRUE(form->ProcessData());
    form->State.SyncOffset[0] = 4000;
    ASSERT_TRUE(form->ProcessData());
    EXPECT_FLOAT_EQ(form->State.Stats[0].Sample.Mean, 7.0f);
}

// A spectrum object that could never be set up: its length stays 0.
class RefusingSpectrum : public IFasorix {
public:
    int AddRef() override { return 1; }
    int Release() override { return 0; }
    bool Setup(int, int, bool) override { return false; }
    int LoadFloat(const float*, int) override { return 0; }
    int LoadInt32(const std::int32_t*, int) override { return 0; }
    int LoadInt16(const std::int16_t*, int) override { return 0; }
    float* GetData() override { return nullptr; }
    int GetSize() override { return 0; }
    void Transform(bool) override { }
    void GetMagnitudePhase(float*) override { }
    float GetAmplitude(float*) override { return 0; }
    float GetPower(float*) override { return 0; }
    float GetLogAmplitude(float*) override { return 0; }
};

TEST_F(SpectrumProcessing, RefusedSetUpLeavesNoSpectrumToDraw)
{
    RefusingSpectrum refusing;
    UseSpectrum(&refusing);
    PutBlock(Sine(1024, 64, 10000), 1);
    ASSERT_TRUE(form->ProcessData());
    EXPECT_EQ(form->State.View.Points, 0);
    EXPECT_EQ(form->State.View.Data, nullptr);
}

// Dynamic parameters of known signals through the whole processing path.
struct WindowCase {
    int window;
    const char* name;
};

class DynamicParameters : public SpectrumProcessing, public testing::WithParamInterface<WindowCase> { };

TEST_P(DynamicParameters, IdealTwelveBitSineHasTwelveEffectiveBits)
{
    form->State.CalcParams = 1;
    form->State.ShowSpectralParams = 1;
    Choose(Control<TComboBox>(form->Settings, "ComboBoxWindow"), GetParam().window);
    // 12-bit codes in the top bits of the 16-bit sample; 1031 cycles, prime, in 16384 samples.
    PutBlock(Sine(16384, 1031, 2047.0 * 16, 0.0, 16), 1);
    ASSERT_TRUE(form->ProcessData());
    EXPECT_NEAR(form->State.Stats[0].Enob, 12.0f, 0.2f);
}

TEST_P(DynamicParameters, SecondHarmonicAtMinusSixtyDecibels)
{
    form->State.CalcParams = 1;
    form->State.ShowSpectralParams = 1;
    form->State.HarmonicsNumber = 3;
    Choose(Control<TComboBox>(form->Settings, "ComboBoxWindow"), GetParam().window);
    PutBlock(Sine(16384, 1031, 20000.0, 20.0), 1);
    ASSERT_TRUE(form->ProcessData());
    EXPECT_NEAR(form->State.Stats[0].Thd, -60.0f, 0.5f);
    EXPECT_NEAR(form->State.Stats[0].Sfdr, 60.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(EachWindow, DynamicParameters,
                         testing::Values(WindowCase{0, "None"}, WindowCase{1, "BlackmanHarris4"},
                                         WindowCase{2, "BlackmanHarris7"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
