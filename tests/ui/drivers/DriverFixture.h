#pragma once
// A main window that finds its boards through a registry file of the test's own: the plain
// display library, the simulated boards under Drivers\1.0 and their fault switches. Every
// modal question is answered by the test responder; the status pause is 0.
#include "tests/support/controls.h"
#include "platform/sleep.h"
#include "tests/components/boards/board_harness.h"
#include "tests/support/event_loop.h"
#include "tests/support/test_dialogs.h"
#include "ui/MainWindowForm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline std::string LibraryPath(const std::string& name)
{
    return std::string(QUORVI_LIB_DIR) + "/lib" + name + ".so";
}

class DriverFixture : public testing::Test {
protected:
    void SetUp() override
    {
        SetStatusPauseMs(0);
        AddKey("Base library\\1.0\\LUPANEL", {PathValue(LibraryPath("Lupanel"))});
    }

    void TearDown() override { form.reset(); }

    static std::string PathValue(const std::string& path) { return "\"path\"=\"" + path + "\""; }

    // A key below SOFTWARE\Brenmark LTD with its value lines.
    void AddKey(const std::string& key, const std::vector<std::string>& values)
    {
        sections_ += "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\" + key + "]\n";
        for (const std::string& value : values)
            sections_ += value + "\n";
        registry.Write("Windows Registry Editor Version 5.00\n" + sections_);
    }

    void AddDriver(const std::string& name, const std::string& preset)
    {
        AddKey("Drivers\\1.0\\" + name, {PathValue(BoardLibraryPath(preset))});
    }

    // Fault switches of a preset; its call journal goes to a file of the test.
    void SetSwitches(const std::string& preset, std::vector<std::string> values)
    {
        values.push_back("\"Journal\"=\"" + JournalPath(preset) + "\"");
        values.push_back("\"TimeScalePercent\"=dword:00000000");
        AddKey("Simulation\\" + preset, values);
    }

    static std::string Dword(const std::string& name, std::int64_t value)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
        return "\"" + name + "\"=dword:" + text;
    }

    std::string JournalPath(const std::string& preset) const
    {
        return registry.Directory().File("journal-" + preset + ".txt");
    }

    std::vector<std::string> Journal(const std::string& preset) const
    {
        std::vector<std::string> lines;
        std::istringstream text(ReadTextFile(JournalPath(preset)));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    // Journal lines that begin with the call's name.
    std::vector<std::string> Calls(const std::string& preset, const std::string& call) const
    {
        std::vector<std::string> found;
        for (const std::string& line : Journal(preset)) {
            if (line.rfind(call, 0) == 0)
                found.push_back(line);
        }
        return found;
    }

    void MakeWindow()
    {
        form = std::make_unique<TMainWindowForm>();
    }

    // Lists the registered boards and loads the index-th one.
    void LoadBoard(int index = 0, bool doSetup = true)
    {
        if (!form)
            MakeWindow();
        form->session().DiscoverBoards();
        form->State.DeviceIndex = index;
        form->session().DoDeviceChange(doSetup);
    }

    // One board of the preset, loaded and set up on its defaults.
    void UsePreset(const std::string& preset, std::vector<std::string> switches = {})
    {
        AddDriver("SimBoard" + preset, preset);
        SetSwitches(preset, std::move(switches));
        LoadBoard();
    }

    bool RunUntil(const std::function<bool()>& done, int ms = 3000) { return ProcessEventsUntil(done, ms); }

    std::string MessageTexts() const
    {
        std::string texts;
        for (const RecordedQuestion& question : dialogs.Questions())
            texts += question.text + "|";
        return texts;
    }

    TestRegistry registry;
    TestDialogResponder dialogs;
    std::unique_ptr<TMainWindowForm> form;

private:
    std::string sections_;
};
