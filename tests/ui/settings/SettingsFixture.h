#pragma once
// A main window with its settings window, offscreen, whose colour preview draws on a
// recording display and whose modal questions the test answers.
#include "platform/sleep.h"
#include "tests/support/recording_display.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/settings/PreviewDisplay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

class SettingsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        SetStatusPauseMs(0);
        main = std::make_unique<TMainWindowForm>();
        settings = main->Settings;
        display.calls.clear();
    }

    void TearDown() override { main.reset(); }

    TestDialogResponder dialogs;
    RecordingDisplay display;
    ScopedPreviewDisplaySource source{[this](FactorySlot& slot) -> ILUPANEL* {
        slot = {};
        return &display;
    }};
    std::unique_ptr<TMainWindowForm> main;
    TSettingsWindowForm* settings = nullptr;
};
