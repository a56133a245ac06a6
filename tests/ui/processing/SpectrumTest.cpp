/*
 * These tests check the spectrum stage of the main form's processing. The fixture hands the form a
 * transform object loaded from libFasorix.so and sets 8000 samples per second on one channel with
 * amplitude mode 0. Each test puts a synthetic block, runs session().ProcessData() and reads the
 * results from form->State: View for what is drawn, Stats for the measured parameters, and the
 * Spectrum and SpectrumAvg buffers. The parameterised suites repeat the no-fundamental check in
 * each language and the dynamic-parameter checks with each window. ViewLines paints the info view
 * onto a text recorder to collect the lines it prints.
 */
#include "engine/kernels/dynamics.h"
#include "tests/support/controls.h"
#include "tests/support/test_signals.h"
#include "tests/support/text_recorder.h"
#include "tests/ui/processing/ProcessingFixture.h"
#include "ui/InfoViewDrawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

class SpectrumProcessing : public ProcessingFixture {
protected:
    void SetUp() override
    {
        ProcessingFixture::SetUp();
        // The ASSERT ends SetUp early, so UseSpectrum is never handed a null object when the
        // library is missing.
        ASSERT_NE(fasorix.object, nullptr) << "libFasorix.so not loaded";
        UseSpectrum(fasorix.object);
        form->State.ActualRate = 8000.0f;
        form->State.DeviceMode = 1;  // the rate counts one channel
        // Amplitude mode 0 is the default for every test. The log-axis test switches it to item 1.
        Choose(Control<TRadioGroup>(form->Settings, "RadioGroupFFTAmpMode"), 0);
    }

    // This pointer is only meaningful after ProcessData. It follows whichever buffer View.Data
    // names, either the current spectrum or the average.
    const float* Shown() const { return static_cast<const float*>(form->State.View.Data); }

    LoadedComponent<IFasorix> fasorix{"Fasorix", "libFasorix.so", "IFasorix"};
};

// A 1024-sample block gives 512 points. The X axis ends at half of 8000 Hz, which is 4 kHz.
TEST_F(SpectrumProcessing, ToneFindsItsFrequency)
{
    form->State.CalcParams = 1;
    form->State.ShowSpectralParams = 1;
    Choose(Control<TComboBox>(form->Settings, "ComboBoxWindow"), 2);
    PutBlock(Sine(1024, 128, 10000), 1);
    ASSERT_TRUE(form->session().ProcessData());
    EXPECT_EQ(form->State.View.Mode, 1);
    EXPECT_EQ(form->State.View.Points, 512);
    const float* s = Shown();
    // There are 128 cycles in 1024 samples at 8000 Hz, so the tone is 128 × 8000 / 1024 = 1000 Hz,
    // on bin 128. The shown array starts at bin 1, so the peak is at index 127.
    EXPECT_EQ(std::max_element(s, s + 512) - s, 127);
    EXPECT_FLOAT_EQ(form->State.Stats[0].PeakFrequency, 1000.0f);
    EXPECT_FLOAT_EQ(form->State.View.X1, 4.0f);  // kHz
}

TEST_F(SpectrumProcessing, ChannelSpectraInterleaveLikeTheSamples)
{
    std::vector<std::vector<short>> channels;
    for (int c = 0; c < 4; ++c)
        channels.push_back(Sine(256, 10 + 7 * c, 5000));
    // Each channel has 256 samples, so each has 128 points. The shown values are interleaved the
    // way the samples were, with point j of channel c at index j*4+c.
    PutBlock(Interleave(channels), 4);
    ASSERT_TRUE(form->session().ProcessData());
    EXPECT_EQ(form->State.View.Channels, 4);
    // This is only a lower bound, because the buffer may be larger than the points shown.
    EXPECT_GE(form->State.Spectrum.GetSize(), 128 * 4);
    const float* s = Shown();
    for (int c = 0; c < 4; ++c) {
        int peak = 0;
        for (int j = 0; j < 128; ++j)
            if (s[j * 4 + c] > s[peak * 4 + c])
                peak = j;
        // Channel c has 10+7c cycles, which puts its peak at shown index 10+7c-1: 9, 16, 23 and
        // 30. The one is taken off because the shown array begins at bin 1.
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
        ASSERT_TRUE(form->session().ProcessData());
        // Points is half the transform length. Mode 2 cuts the block to 2048 (1024 points), and
        // mode 1 pads it to 4096 (2048 points).
        EXPECT_EQ(form->State.View.Points, c.points) << "device mode " << c.deviceMode;
    }
}

TEST_F(SpectrumProcessing, AveragingStartsAtOneNthAndConverges)
{
    form->State.Running = 1;
    form->State.Averaging = 10;
    PutBlock(Sine(1024, 64, 10000), 1);
    ASSERT_TRUE(form->session().ProcessData());
    // The current spectrum is copied here because every later ProcessData call rewrites this
    // buffer.
    std::vector<float> current(form->State.Spectrum.GetFloats(), form->State.Spectrum.GetFloats() + 512);
    EXPECT_EQ(Shown(), form->State.SpectrumAvg.GetFloats());
    // With Averaging at 10, the first block puts 1/10 of the current bin 63 (the tone's bin 64)
    // into the average.
    EXPECT_NEAR(Shown()[63], current[63] * 0.1f, current[63] * 1e-5f);
    // The same block is processed again 99 more times, so the average approaches the single-block
    // value to within 0.1%.
    for (int block = 1; block < 100; ++block)
        ASSERT_TRUE(form->session().ProcessData());
    EXPECT_NEAR(Shown()[63], current[63], current[63] * 1e-3f);

    form->State.Running = 0;
    form->State.AverageStarted = 0;
    // Once Running and AverageStarted are cleared, the average buffer is emptied and the view
    // points back at the current spectrum.
    ASSERT_TRUE(form->session().ProcessData());
    EXPECT_TRUE(form->State.SpectrumAvg.IsEmpty());
    EXPECT_EQ(Shown(), form->State.Spectrum.GetFloats());
}

TEST_F(SpectrumProcessing, LogAxisPutsTheStrongestBinAtZeroDecibels)
{
    Choose(Control<TRadioGroup>(form->Settings, "RadioGroupFFTAmpMode"), 1);
    Type(Control<TUpDown>(form->Settings, "UpDownDB"), -120);
    PutBlock(Sine(1024, 64, 10000), 1);
    ASSERT_TRUE(form->session().ProcessData());
    const float* s = Shown();
    const float largest = *std::max_element(s, s + 512);
    // The axis labels run from the UpDownDB value (-120) up to 0. The raw limits are the largest
    // shown value and 6 below it.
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
    ASSERT_TRUE(form->session().ProcessData());
    for (const RecordingDisplay* d : {&plain, &smooth}) {
        // Language 1 with Y-scale item 2 makes exactly two calls on each display: the Y unit
        // first, then the X unit.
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
    // The first pass puts the trigger at the very end of the 4096-sample block. The second pass
    // moves it to 4000. The mean of the constant block must still be 7, which shows the statistics
    // read only samples inside the block.
    form->State.SyncOffset[0] = 4096;  // the whole transform length
    PutBlock(std::vector<short>(4096, 7), 1);
    ASSERT_TRUE(form->session().ProcessData());
    form->State.SyncOffset[0] = 4000;
    ASSERT_TRUE(form->session().ProcessData());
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
    // Setup refuses a 1024-sample transform. GetSize then stays 0 and GetData stays null, and the
    // status bar reports the length that failed.
    UseSpectrum(&refusing);
    PutBlock(Sine(1024, 64, 10000), 1);
    ASSERT_TRUE(form->session().ProcessData());
    EXPECT_EQ(form->State.View.Points, 0);
    EXPECT_EQ(form->State.View.Data, nullptr);
    EXPECT_EQ(form->StatusBar1->PanelText(1).toStdString(),
              "No spectrum: a transform of 1024 samples could not be set up");
}

// The lines the measurement view writes over the plot, or into the parameters window's picture.
std::vector<std::string> ViewLines(TMainWindowForm& form, bool inWindow)
{
    // The area covers the whole recording device. The fourth argument is 1 when drawing into the
    // window and 0 over the plot.
    TextRecorder device;
    QPainter painter(&device);
    const RECT area{0, 0, device.width(), device.height()};
    DrawInfoView(form.State, painter, area, inWindow ? 1 : 0, inWindow);
    // Painting is ended before the recorder's lines are read.
    painter.end();
    std::vector<std::string> lines;
    for (const QString& line : device.Lines())
        lines.push_back(line.toStdString());
    return lines;
}

struct NotMeasuredCase {
    const char* name;
    int language;
    std::vector<std::string> lines;  // the view's spectral lines
};

class BlockWithoutFundamental : public SpectrumProcessing, public testing::WithParamInterface<NotMeasuredCase> { };

TEST_P(BlockWithoutFundamental, ShowsNoFrequencyAndNoResults)
{
    form->State.Language = GetParam().language;
    form->State.CalcParams = 1;
    form->State.ShowSpectralParams = 1;
    // One period in the block: its line lies beside DC, where no fundamental is taken.
    PutBlock(QuantisedBlock({1024, 14, 4.0, 3}, SineWithHarmonics(1024, 1, 20000.0, {})), 1);
    ASSERT_TRUE(form->session().ProcessData());
    const ChannelStats& stats = form->State.Stats[0];
    // When no fundamental is found, every one of the six dynamic parameters is NaN rather than 0.
    for (float value : {stats.PeakFrequency, stats.Sinad, stats.Enob, stats.Sfdr, stats.Snr, stats.Thd})
        EXPECT_TRUE(std::isnan(value)) << value;
    for (const bool inWindow : {false, true}) {
        const std::vector<std::string> lines = ViewLines(*form, inWindow);
        // Every line is counted, but only the last six are compared, and those are the spectral
        // lines.
        ASSERT_EQ(lines.size(), 1u + 5u + GetParam().lines.size()) << "in the window: " << inWindow;
        EXPECT_EQ(std::vector<std::string>(lines.end() - 6, lines.end()), GetParam().lines)
            << "in the window: " << inWindow;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, BlockWithoutFundamental,
    testing::Values(
        NotMeasuredCase{
            "English", 0, {"Freq  = N/A", "SINAD = N/A", "ENB   = N/A", "SFDR  = N/A", "SNR   = N/A", "THD   = N/A"}},
        NotMeasuredCase{
            "Russian", 1, {"Част  = ???", "С/Ш+И = ???", "ЧЭР   = ???", "РДД   = ???", "С/Ш   = ???", "Кги   = ???"}}),
    [](const auto& info) { return std::string(info.param.name); });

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
    ASSERT_TRUE(form->session().ProcessData());
    EXPECT_NEAR(form->State.Stats[0].Enob, 12.0f, 0.2f);
}

TEST_P(DynamicParameters, SecondHarmonicAtMinusSixtyDecibels)
{
    form->State.CalcParams = 1;
    form->State.ShowSpectralParams = 1;
    form->State.HarmonicsNumber = 3;
    Choose(Control<TComboBox>(form->Settings, "ComboBoxWindow"), GetParam().window);
    // A harmonic of 20 against a tone of 20000 is a ratio of 1/1000, which is -60 dB. That makes
    // THD -60 and, as the largest spur, SFDR 60.
    PutBlock(Sine(16384, 1031, 20000.0, 20.0), 1);
    ASSERT_TRUE(form->session().ProcessData());
    EXPECT_NEAR(form->State.Stats[0].Thd, -60.0f, 0.5f);
    EXPECT_NEAR(form->State.Stats[0].Sfdr, 60.0f, 0.5f);
}

// Board A's channel 0 block after block: a tone on bin 23 of 1024 near full scale with its second and
// third harmonics at -60 and -70 dBc, 14 bits and noise of one 14-bit step, the noise's seed another
// for every block.
TEST_P(DynamicParameters, HarmonicsOfANoisySineAreFoundInEveryBlock)
{
    form->State.CalcParams = 1;
    form->State.ShowSpectralParams = 1;
    form->State.HarmonicsNumber = 3;
    Choose(Control<TComboBox>(form->Settings, "ComboBoxWindow"), GetParam().window);
    // THD = 10 log10(10^-6 + 10^-7), which the noise in the harmonics' bands moves by a few tenths of a dB.
    const float thd = static_cast<float>(10.0 * std::log10(1e-6 + 1e-7));
    // The fundamental over the noise alone: about 74 dB, where harmonics taken for noise give 59.6.
    const double snr = ToneSnr(0.9 * 32768, {1024, 14, 4.0, 0}, WindowBandHalfWidth(GetParam().window), 3);
    // Forty different noise seeds show that the harmonics are found in every block, not just a
    // lucky one.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        PutBlock(QuantisedBlock({1024, 14, 4.0, seed}, SineWithHarmonics(1024, 23, 0.9 * 32768, {-60.0, -70.0})), 1);
        ASSERT_TRUE(form->session().ProcessData());
        EXPECT_NEAR(form->State.Stats[0].Thd, thd, 0.5f) << "seed " << seed;
        EXPECT_NEAR(form->State.Stats[0].Snr, snr, 1.5) << "seed " << seed;
    }
}

TEST_P(DynamicParameters, SquareWaveHasTheThdOfItsThirdHarmonic)
{
    form->State.CalcParams = 1;
    form->State.ShowSpectralParams = 1;
    form->State.HarmonicsNumber = 3;
    Choose(Control<TComboBox>(form->Settings, "ComboBoxWindow"), GetParam().window);
    // Of harmonics 2 to 4 a square wave holds only the third, at 1/3 of the fundamental:
    // THD = 20 log10(1/3) = -9.54 dB (its 32 samples up and 32 down put it 0.03 dB higher).
    const float thd = static_cast<float>(20.0 * std::log10(1.0 / 3.0));
    for (unsigned seed = 1; seed <= 10; ++seed) {
        // A period of 64 samples gives 16 periods in the 1024-sample block, with the fundamental
        // on bin 16.
        PutBlock(QuantisedBlock({1024, 14, 4.0, seed}, SquareWave(64, 16384.0)), 1);
        ASSERT_TRUE(form->session().ProcessData());
        EXPECT_NEAR(form->State.Stats[0].Thd, thd, 0.1f) << "seed " << seed;
    }
}

// Each DynamicParameters test runs once for each window index from 0 to 2.
INSTANTIATE_TEST_SUITE_P(EachWindow, DynamicParameters,
                         testing::Values(WindowCase{0, "None"}, WindowCase{1, "BlackmanHarris4"},
                                         WindowCase{2, "BlackmanHarris7"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
