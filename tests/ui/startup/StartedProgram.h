#pragma once
// The program started on a simulated board of the build's registry, offscreen, and the steps a
// user takes on it: another board from the device list, a raw data file read through the
// settings window's Open button.
#include "tests/support/controls.h"
#include "tests/support/shown_window.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "platform/sleep.h"
#include "ui/MainWindowForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Starts with the lines of a configuration (CR LF each) naming the board, shown.
inline std::unique_ptr<TMainWindowForm> StartProgramOn(const std::string& board, const std::string& lines = {})
{
    WriteTextFile(StartConfigPath, "Language = 0\r\nDevice = \"" + board + "\"\r\n" + lines);
    auto form = std::make_unique<TMainWindowForm>();
    if (form->Start() != TMainWindowForm::StartupResult::Ready)
        return nullptr;
    if (!ShowAndSettle(*form))
        return nullptr;
    return form;
}

inline void ChooseBoard(TMainWindowForm& form, const std::string& board)
{
    TComboBox& devices = *Control<TComboBox>(form.Settings, "ComboBoxDevice");
    for (int i = 0; i < devices.ItemCount(); ++i)
        if (devices.Item(i).toStdString() == board)
            Choose(&devices, i);
}

class StartedProgram : public testing::Test {
protected:
    void SetUp() override { SetStatusPauseMs(0); }

    // A raw file of 16-bit samples with its description, opened and confirmed as described.
    void ReadRawFile(TMainWindowForm& form, int samples, int channels, float rate)
    {
        const std::string path = registry.Directory().File("block.dat");
        WriteTextFile(path, std::string(static_cast<std::size_t>(samples) * 2, '\0'));
        WriteTextFile(registry.Directory().File("block.txt"),
                      "SamplingFrequency = " + std::to_string(rate) + "\r\nChannelCount = " + std::to_string(channels)
                          + "\r\nSampleFormat = 2 , 12 , 1 , 4\r\n");
        dialogs.QueueFileAnswer(path, 1);
        dialogs.QueueFormAnswer([](QDialog& window) {
            window.done(QDialog::Accepted);
            return window.result();
        });
        Control<TBitBtn>(form.Settings, "BitBtnOpen")->click();
    }

    StartupRegistry registry;
    TestDialogResponder dialogs;
};
