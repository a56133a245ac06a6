#pragma once
// The program's main window started as a user starts it: the build's components, one
// simulated board preset ("A" .. "E") whose blocks are ready at once, and a start
// configuration of the test's own; shown offscreen. What the tests learn of the window goes
// through its configuration files, its widgets and WindowState.h.
#include "tests/support/controls.h"
#include "tests/support/event_loop.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "tests/ui/configuration/WindowState.h"

#include "platform/sleep.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>

class ConfiguredWindow : public testing::Test {
protected:
    void SetUp() override { SetStatusPauseMs(0); }
    void TearDown() override { Close(); }

    // The board's calls are written to the journal file when one is given.
    void Start(const std::string& preset, const std::string& configuration, const std::string& journal = {})
    {
        Close();
        registry = std::make_unique<StartupRegistry>();
        const std::string blocksAtOnce = "\"TimeScalePercent\"=dword:00000000";
        registry->AddBoardSwitch(preset,
                                 journal.empty() ? blocksAtOnce : blocksAtOnce + "\n\"Journal\"=\"" + journal + "\"");
        WriteTextFile(StartConfigPath, configuration);
        form = std::make_unique<TMainWindowForm>();
        ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // What loading posted (the start an autorun asks for) runs, as after a real start.
        ASSERT_TRUE(ProcessEventsPostedSoFar());
    }

    // The configuration as the window saves it now.
    std::string Saved()
    {
        const std::string path = registry->Directory().File("saved.cfg");
        EXPECT_TRUE(form->session().SaveCustomCfg(path.c_str(), StartConfigArgument()));
        return ReadTextFile(path);
    }

    // Settings -> File -> Restore Cfg with a file holding the lines.
    void Restore(const std::string& lines)
    {
        const std::string path = registry->Directory().File("restored.cfg");
        WriteTextFile(path, lines);
        dialogs.QueueFileAnswer(path);
        Control<TBitBtn>(form->Settings, "BitBtnLoadCfg")->click();
        ASSERT_TRUE(ProcessEventsPostedSoFar());
    }

    void Close()
    {
        if (form && IsRunning(*form))
            Control<TBitBtn>(form.get(), "ButtonRun")->click();
        form.reset();
        registry.reset();
    }

    TestDialogResponder dialogs;
    std::unique_ptr<StartupRegistry> registry;
    std::unique_ptr<TMainWindowForm> form;
};

// One line of a configuration file.
inline std::string Entry(const std::string& key, const std::string& value)
{
    return key + " = " + value + " ;\r\n";
}

// The line that names the simulated board of a preset.
inline std::string BoardEntry(const std::string& preset)
{
    return Entry("Device", "\"SimBoard" + preset + "\"");
}

// The value of a key in a configuration text as the program writes it: the words between "="
// and the comment, continuation lines joined, single blanks between them; "<missing>" when
// the file has no such key.
std::string SavedValue(const std::string& text, const std::string& key);
