// A start configuration that is not a configuration is never written over: closing saves the
// configuration beside it and says where and how it comes back, and the next start reads it
// from there.
#include "tests/support/controls.h"
#include "tests/support/saved_config.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "platform/sleep.h"
#include "ui/MainWindowForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Its second line starts with "Language" but has no "=" entry form, and the test expects the whole
// file to be left exactly as written, so the start must still treat it as notes rather than a
// configuration.
const std::string kNotes = "Measurement notes\nLanguage of the report: English\n";

// One case per interface language: russian chooses the settings window's Russian button before the
// first close, and closing and reading build the expected message box text and status bar text
// from the start file's path and the saved path.
struct LanguageCase {
    const char* name;
    bool russian;
    // The texts for the start file and the file saved beside it.
    std::string (*closing)(const std::string& file, const std::string& saved);
    std::string (*reading)(const std::string& file, const std::string& saved);
};

// Google Test calls this overload to print a failing case's parameter, so only the case's name is
// shown instead of the struct's raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << c.name;
}

class ForeignStartFile : public testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override
    {
        SetStatusPauseMs(0);
        WriteTextFile(StartConfigPath, kNotes);
    }

    // It uses EXPECT_EQ rather than ASSERT_EQ because Google Test's fatal assertions can only be
    // used in functions that return void.
    std::unique_ptr<TMainWindowForm> Started()
    {
        auto form = std::make_unique<TMainWindowForm>();
        form->State.CyrillicCharset = 1;
        EXPECT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
        return form;
    }

    StartupRegistry registry;
    TestDialogResponder dialogs;
    // The file that closing is expected to write instead: start.saved.cfg, in the same directory
    // as start.cfg.
    const std::string saved = registry.Directory().File("start.saved.cfg");
};

TEST_P(ForeignStartFile, IsKeptAndTheNextStartReadsWhatClosingSavedBesideIt)
{
    auto form = Started();
    if (GetParam().russian)
        ClickTo(Control<TRadioButton>(form->Settings, "RadioRussian"), true);
    ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"),
            true);  // single steps, which a first start does not take
    // This first close must leave the notes as they are, save CycleMode 1 beside them, and say so
    // in a message box.
    form->close();
    EXPECT_EQ(ReadTextFile(StartConfigPath), kNotes);
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).text, GetParam().closing(StartConfigPath, saved));
    EXPECT_EQ(EntryValue(ReadTextFile(saved), "CycleMode"), "1");
    form.reset();

    // The second start reads the saved file: single steps come back, and panel 1 names both paths.
    form = Started();
    EXPECT_TRUE(Control<TSpeedButton>(form.get(), "SpdBtnSingle")->Down()) << "the single steps saved beside came back";
    EXPECT_EQ(form->StatusBar1->PanelText(1).toStdString(), GetParam().reading(StartConfigPath, saved));
    form->close();
    form.reset();
    // The second close again saves beside the notes and leaves them untouched.
    EXPECT_EQ(ReadTextFile(StartConfigPath), kNotes);

    // Without the notes the configuration goes back under its own name.
    std::filesystem::remove(StartConfigPath);
    // With the notes removed, this start must still bring back single steps, and its close writes
    // start.cfg itself without showing a message box.
    form = Started();
    EXPECT_TRUE(Control<TSpeedButton>(form.get(), "SpdBtnSingle")->Down());
    const std::size_t boxes = dialogs.Count(QuestionKind::MessageBox);
    form->close();
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), boxes) << "a plain save says nothing";
    EXPECT_EQ(EntryValue(ReadTextFile(StartConfigPath), "CycleMode"), "1");
}

// The last argument names each instance after the case, so test names end in English or Russian.
INSTANTIATE_TEST_SUITE_P(
    Languages, ForeignStartFile,
    testing::Values(
        LanguageCase{"English", false,
                     [](const std::string& file, const std::string& saved) {
                         return file
                             + " is not a configuration file and was left as it is; the configuration was saved as "
                             + saved + ", which the next start reads in its place; remove " + file
                             + " to have the configuration saved under its own name again";
                     },
                     [](const std::string& file, const std::string& saved) {
                         return "Configuration read from " + saved + " in place of " + file;
                     }},
        LanguageCase{"Russian", true,
                     [](const std::string& file, const std::string& saved) {
                         return file + " не является файлом конфигурации и не перезаписан; конфигурация сохранена в "
                             + saved + ", и следующий запуск прочитает её оттуда; удалите " + file
                             + ", чтобы конфигурация снова сохранялась под своим именем";
                     },
                     [](const std::string& file, const std::string& saved) {
                         return "Конфигурация прочитана из " + saved + " вместо " + file;
                     }}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

}  // namespace
