#pragma once
// A main window offscreen (link quorvi_test_qt_main) with blocks put into it directly, the spectrum library loaded as
// the program loads it, and a recording display for the settings window's preview.
#include "platform/sleep.h"
#include "quorvi/IFasorix.h"
#include "tests/support/component_library.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/processing/RecordingDisplay.h"
#include "ui/MainWindowForm.h"
#include "ui/settings/PreviewDisplay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class ProcessingFixture : public testing::Test {
protected:
    void SetUp() override
    {
        SetStatusPauseMs(0);
        form = std::make_unique<TMainWindowForm>();
        form->State.ReverseChannels = 0;
        form->State.AdcBits = 16;
        form->State.InfoChannels = 0xFFFFFFFFu;
    }

    void TearDown() override
    {
        form.reset();
        QCoreApplication::processEvents();
    }

    // An interleaved block of `channels` channels; PendingBlock is the samples per channel.
    void PutBlock(const std::vector<short>& samples, int channels)
    {
        ASSERT_TRUE(form->State.Samples.Assign(samples.data(), static_cast<int>(samples.size())));
        form->State.ChannelCount = channels;
        form->State.BufferChannels = channels;
        form->State.PendingBlock = static_cast<int>(samples.size()) / channels;
        form->State.DataValid = 1;
        form->State.DisplaySampleCount = static_cast<int>(samples.size());
    }

    // Spectra from this object, with the 4-term window a first start chooses.
    void UseSpectrum(IFasorix* spectrum)
    {
        form->State.SpectrumObject = spectrum;
        form->State.WindowFunction = 1;
        form->State.SpectrumChosen = 1;
        form->State.SpectrumMode = 1;
    }

    ILUPANEL* MakePreview(FactorySlot&) { return &preview; }

    RecordingDisplay preview;
    ScopedPreviewDisplaySource previewSource{[this](FactorySlot& slot) { return MakePreview(slot); }};
    TestDialogResponder dialogs;
    std::unique_ptr<TMainWindowForm> form;
};

// count samples of a sine of `cycles` periods per `n` samples, amplitude in codes, plus an
// optional second harmonic, rounded to a step of `step` codes.
inline std::vector<short> Sine(int n, double cycles, double amplitude, double secondHarmonic = 0.0, int step = 1)
{
    std::vector<short> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double phase = 2.0 * M_PI * cycles * i / n;
        const double v = amplitude * std::sin(phase) + secondHarmonic * std::sin(2.0 * phase + 0.3);
        s[static_cast<std::size_t>(i)] = static_cast<short>(std::lround(v / step) * step);
    }
    return s;
}

inline std::vector<short> Interleave(const std::vector<std::vector<short>>& channels)
{
    std::vector<short> out;
    const std::size_t n = channels.front().size();
    for (std::size_t i = 0; i < n; ++i)
        for (const auto& c : channels)
            out.push_back(c[i]);
    return out;
}
