#pragma once
// A main window driven offscreen against a test driver, with every modal question
// answered by the test responder and no status pause. Link quorvi_test_qt_main.
#include "platform/sleep.h"
#include "tests/engine/FakeAdcDevice.h"
#include "tests/support/event_loop.h"
#include "tests/support/recording_display.h"
#include "tests/support/test_dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/settings/PreviewDisplay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>

class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        SetStatusPauseMs(0);
        form = std::make_unique<TMainWindowForm>();
        form->State.ADC = &adc;
        form->State.DeviceReady = 1;
        form->State.HasExtCaps = 0;
        form->State.SamplingRate = 100000.0f;
        form->State.BlockSize = 1024;
        form->State.ChannelsRequested = 1;
        // The rate and size are not the sliders': with nothing typed the parameter check keeps
        // the rate and size the test sets.
        form->State.RateSliderShown = 0;
        form->State.SizeSliderShown = 0;
    }

    void TearDown() override { form.reset(); }

    // An extended board of the given record type (25, 21 or 5) or a plain one (2 or 1).
    void UseBoard(int recordType)
    {
        form->State.DeviceMode = recordType >= 5 ? 1 : 0;
        form->State.HasType25Record = recordType == 25;
        form->State.HasType21Record = recordType == 21;
        form->State.UseTimerRecord = recordType == 2;
    }

    // Processes posted messages and timers until done() or the time runs out.
    bool RunUntil(const std::function<bool()>& done, int ms = 3000) { return ProcessEventsUntil(done, ms); }

    TestDialogResponder dialogs;
    // The settings window's colour preview needs a display; none is registered here.
    RecordingDisplay previewDisplay;
    ScopedPreviewDisplaySource previewSource{[this](FactorySlot& slot) -> ILUPANEL* {
        slot = {};
        return &previewDisplay;
    }};
    FakeAdcDevice adc;
    std::unique_ptr<TMainWindowForm> form;
};
