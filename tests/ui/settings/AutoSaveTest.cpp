// The autosave file state: numbered files or one file, directories made on the way, files
// of an earlier run never overwritten, and the path chosen with the dialog.
#include "tests/support/controls.h"
#include "tests/ui/settings/SettingsFixture.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// fcntl(F_GETFD) returns -1 on a descriptor that is not open, so this tells whether a file handed
// out earlier is still open.
bool IsOpen(int fd)
{
    return fd >= 0 && fcntl(fd, F_GETFD) != -1;
}

}  // namespace

class AutoSave : public SettingsFixture {
protected:
    // Edit1 holds the base name, and CheckBox7 chooses one file rather than numbered files.
    void UseBaseName(const std::string& base, bool oneFile)
    {
        Control<TEdit>(settings, "Edit1")->SetText(QString::fromStdString(base));
        Control<TCheckBox>(settings, "CheckBox7")->SetChecked(oneFile);
        Saving().enabled = true;
    }

    // The current file is closed first. Any other descriptor handed out during the test is closed
    // only if it is still open, so no descriptor is closed twice.
    void TearDown() override
    {
        const int file = Saving().file;
        if (file >= 0)
            close(file);
        for (int fd : opened)
            if (fd != file && IsOpen(fd))
                close(fd);
        SettingsFixture::TearDown();
    }

    SaveDataAsReadyStruct& Saving() { return settings->State.AutoSaveState; }

    // Every descriptor handed out is recorded so that TearDown can close it.
    SaveDataAsReadyStruct Next()
    {
        settings->OpenNextAutoSaveFile();
        opened.push_back(Saving().file);
        return Saving();
    }

    TempDir dir;
    std::vector<int> opened;
};

TEST_F(AutoSave, NumberedFilesGoIntoACreatedDirectory)
{
    const std::string base = dir.File("Data/14.12.2026/data");
    UseBaseName(base, false);

    // The first numbered file appends 0 to the base, and the counter already points at the next
    // number, 1.
    const SaveDataAsReadyStruct first = Next();
    EXPECT_TRUE(IsOpen(first.file));
    EXPECT_EQ(first.path, base + "0");
    EXPECT_EQ(first.counter, 1);
    EXPECT_FALSE(first.toOneFile);
    EXPECT_TRUE(first.enabled);

    const SaveDataAsReadyStruct second = Next();
    EXPECT_EQ(second.path, base + "1");
    EXPECT_EQ(second.counter, 2);
    EXPECT_TRUE(Exists(base + "0.dat"));
    EXPECT_TRUE(Exists(base + "1.dat"));
}

TEST_F(AutoSave, NumberingPassesOverFilesOfAnEarlierRun)
{
    const std::string base = dir.File("B");
    WriteTextFile(base + "0.dat", "earlier block");
    WriteTextFile(base + "1.txt", "earlier description");
    UseBaseName(base, false);

    const SaveDataAsReadyStruct state = Next();

    // Both B0.dat and B1.txt take their number, whichever extension they have. Numbering therefore
    // resumes at 2 with the counter at 3, and the earlier files keep their contents.
    EXPECT_EQ(state.path, base + "2");
    EXPECT_EQ(state.counter, 3);
    EXPECT_EQ(ReadTextFile(base + "0.dat"), "earlier block");
}

TEST_F(AutoSave, OneFileModeOpensTheFileOnceAndKeepsIt)
{
    const std::string base = dir.File("sub/B");
    UseBaseName(base, true);

    const SaveDataAsReadyStruct first = Next();
    EXPECT_TRUE(IsOpen(first.file));
    EXPECT_EQ(first.path, base);
    EXPECT_EQ(first.counter, 0);
    EXPECT_TRUE(Exists(base + ".dat"));

    // A second call in one-file mode hands back the same descriptor, and the counter stays 0.
    const SaveDataAsReadyStruct again = Next();
    EXPECT_EQ(again.file, first.file);
    EXPECT_EQ(again.path, base);
}

// The folder that could not be made and why are handed to the caller, which stops autosave
// and tells the user; no file is opened without its folder.
TEST_F(AutoSave, OneFileModeOpensNothingWhenTheDirectoryCannotBeMade)
{
    WriteTextFile(dir.File("plain"), "a file, not a directory");
    UseBaseName(dir.File("plain/inner/B"), true);

    const SaveDataAsReadyStruct state = Next();

    EXPECT_EQ(state.file, -1);
    // The failure names the first path part that cannot be a directory, together with its errno.
    EXPECT_EQ(state.failedPath, dir.File("plain/inner"));
    EXPECT_EQ(state.error, ENOTDIR);
}

TEST_F(AutoSave, NumberedModeReportsAFileThatCannotBeCreated)
{
    WriteTextFile(dir.File("plain"), "a file, not a directory");
    UseBaseName(dir.File("plain/B"), false);
    main->State.AutoSave = 1;

    const SaveDataAsReadyStruct state = Next();

    EXPECT_EQ(state.file, -1);
    EXPECT_EQ(state.failedPath, dir.File("plain/B0.dat"));
    EXPECT_EQ(state.error, ENOTDIR);
    // In numbered mode the failure is reported for the .dat file, and State.AutoSave stays on.
    EXPECT_EQ(main->State.AutoSave, 1);
}

TEST_F(AutoSave, ChosenPathStartsNumberingAgainAndClosesTheOpenFile)
{
    UseBaseName(dir.File("old"), false);
    const SaveDataAsReadyStruct before = Next();
    dialogs.QueueFileAnswer(dir.File("new"));

    Control<TBitBtn>(settings, "Button4")->click();

    EXPECT_EQ(dialogs.Count(QuestionKind::SaveFile), 1u);
    EXPECT_TRUE(Saving().enabled);
    EXPECT_EQ(Saving().path, dir.File("new"));
    EXPECT_EQ(Saving().base, dir.File("new"));
    // The chosen path resets the counter to 0 and leaves no file open. The next call opens the
    // first file of the new base.
    EXPECT_EQ(Saving().counter, 0);
    EXPECT_EQ(Saving().file, -1);
    EXPECT_FALSE(IsOpen(before.file));
    EXPECT_EQ(Control<TEdit>(settings, "Edit1")->Text().toStdString(), dir.File("new"));
    EXPECT_TRUE(Control<TCheckBox>(settings, "CheckBox6")->isEnabled());
}

TEST_F(AutoSave, CancelledPathDialogSwitchesAutosaveOff)
{
    Control<TEdit>(settings, "Edit1")->SetText("somewhere");
    Saving().enabled = true;
    Control<TCheckBox>(settings, "CheckBox6")->SetChecked(true);
    dialogs.QueueFileCancel();

    Control<TBitBtn>(settings, "Button4")->click();

    // Cancelling clears the path, switches autosave off, and unticks and disables CheckBox6.
    EXPECT_TRUE(Control<TEdit>(settings, "Edit1")->Text().isEmpty());
    EXPECT_FALSE(Saving().enabled);
    EXPECT_FALSE(Control<TCheckBox>(settings, "CheckBox6")->Checked());
    EXPECT_FALSE(Control<TCheckBox>(settings, "CheckBox6")->isEnabled());
}

TEST_F(AutoSave, PathTextEnablesTheSwitchAndAnEmptyOneClearsIt)
{
    Control<TEdit>(settings, "Edit1")->SetText("/tmp/x");
    EXPECT_TRUE(Control<TCheckBox>(settings, "CheckBox6")->isEnabled());
    Control<TCheckBox>(settings, "CheckBox6")->SetChecked(true);

    // An empty path both unticks and disables the autosave switch.
    Control<TEdit>(settings, "Edit1")->SetText("");

    EXPECT_FALSE(Control<TCheckBox>(settings, "CheckBox6")->isEnabled());
    EXPECT_FALSE(Control<TCheckBox>(settings, "CheckBox6")->Checked());
}

// The one-file switch writes its field and keeps the autosave switch as the record holds it.
TEST_F(AutoSave, TheOneFileSwitchKeepsAutosaveAsItIs)
{
    Control<TEdit>(settings, "Edit1")->SetText("/tmp/x");

    Control<TCheckBox>(settings, "CheckBox6")->click();
    Control<TCheckBox>(settings, "CheckBox7")->click();

    // Clicking CheckBox6 sets AutoSave to 1, and the later CheckBox7 click leaves it at 1.
    EXPECT_EQ(main->State.AutoSave, 1);
    EXPECT_TRUE(Saving().toOneFile);
}
