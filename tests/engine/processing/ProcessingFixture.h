#pragma once
// A main window offscreen with blocks put into it directly, the spectrum library loaded as
// the program loads it, and a recording display for the settings window's preview.
#include "platform/library.h"
#include "platform/sleep.h"
#include "quorvi/IFasorix.h"
#include "tests/engine/processing/RecordingDisplay.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/QtTestApp.h"
#include "ui/MainWindowForm.h"
#include "ui/settings/PreviewDisplay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

inline std::string BuiltLibrary(const char* name)
{
    const char* dir = std::getenv("QUORVI_BUILD_DIR");
    return std::string(dir ? dir : ".") + "/lib/" + name;
}

// A component library loaded for the test and its object made by interface name.
template <class T>
class LoadedComponent {
public:
    LoadedComponent(const char* library, const char* name)
    {
        module_ = LoadLibrary(BuiltLibrary(library).c_str());
        auto* factory = module_ ? static_cast<IComponentFactory*>(GetProcAddress(module_, "StaticFactory")) : nullptr;
        object = factory ? static_cast<T*>(factory->CreateInstance(name, 0)) : nullptr;
    }
    ~LoadedComponent()
    {
        if (object)
            object->Release();
        if (module_)
            FreeLibrary(module_);
    }
    T* object = nullptr;

private:
    HMODULE module_ = nullptr;
};

class ProcessingFixture : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    void SetUp() override
    {
        SetStatusPauseMs(0);
        form = std::make_unique<TMainWindowForm>();
        form->ReverseChannels = 0;
        form->AdcBits = 16;
        for (TCheckBox* box : form->Settings->InfoChannelBoxes)
            if (box)
                box->SetChecked(true);
    }

    void TearDown() override
    {
        form.reset();
        QCoreApplication::processEvents();
    }

    // An interleaved block of `channels` channels; PendingBlock is the samples per channel.
    void PutBlock(const std::vector<short>& samples, int channels)
    {
        ASSERT_TRUE(form->Samples.Assign(samples.data(), static_cast<int>(samples.size())));
        form->ChannelCount = channels;
        form->BufferChannels = channels;
        form->PendingBlock = static_cast<int>(samples.size()) / channels;
        form->DataValid = 1;
        DisplaySampleCount = static_cast<int>(samples.size());
    }

    void UseSpectrum(IFasorix* spectrum)
    {
        form->SpectrumObject = spectrum;
        form->SpectrumMode = 1;
    }

    ILUPANEL* MakePreview(FactorySlot&) { return &preview; }

    RecordingDisplay preview;
    ScopedPreviewDisplaySource previewSource{[this](FactorySlot& slot) { return MakePreview(slot); }};
    TestDialogResponder dialogs;
    std::unique_ptr<TMainWindowForm> form;
};

// count samples of a sine of `cycles` periods per `n` samples, amplitude in codes, plus an
// optional second harmonic, rounded to a step of `step` codes.
inline std::vector<short> Sine(int n, double cycles, double amplitude, double secondHarmonic = 0.0,
                               int step = 1)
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
