#pragma once
// The program as the recording test drives it: started on a simulated board with a start
// configuration, blocks taken with the run button one at a time and in a run it stops,
// autosave switched from the settings window's File page, and closed as a user closes it,
// which saves the configuration into the file it was started with. This is the one file
// that knows the main window's insides; when they move, only it changes.
#include <memory>
#include <string>

class TMainWindowForm;

class RecordedProgram {
public:
    // boardJournal: the simulated board's call journal. A board that signals its blocks by
    // message posts it from a thread of its own; after a click the program gets it only once
    // the journal shows it posted, so that it falls at the same point among the events the
    // click left every run.
    explicit RecordedProgram(std::string boardJournal);
    ~RecordedProgram();
    RecordedProgram(const RecordedProgram&) = delete;
    RecordedProgram& operator=(const RecordedProgram&) = delete;

    // Starts the program as the registry and the start configuration of the test have it
    // (tests/ui/startup/StartupRegistry.h) and shows its window; false when it did not start.
    bool Start();
    // Autosave of every block into numbered files from base on.
    void SwitchAutosaveOn(const std::string& base);
    void SwitchAutosaveOff();
    // One click on the run button in single-step mode: one block acquired, shown and, when
    // autosave is on, saved. False when the run did not end.
    bool AcquireOneBlock();
    // Step mode switched off with its tool-bar button, a run started with the run button and
    // stopped with it once `blocks` blocks have been painted: the stop is queued as the last
    // block's paint begins, so that it comes at the same point every run. False when the
    // run did not end.
    bool RunAndStopAfter(int blocks);
    // Closes the window as the user does and ends the program's objects.
    void Close();

private:
    // A click on the run button and the events up to the end of the run; false when the run
    // did not start or did not end.
    bool RunUntilEnded();
    // After a click that armed the board's message: false when the message never came.
    bool AwaitBoardMessage(std::size_t journalBefore) const;

    std::string boardJournal_;
    std::unique_ptr<TMainWindowForm> window_;
};
