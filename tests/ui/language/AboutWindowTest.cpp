// The About box: the board's text after a set-up, the version, the help and the "About" item.
#include "tests/ui/language/LanguageFixture.h"

#include "platform/qt/messages.h"

#include <QMenu>

namespace {

using AboutBox = LanguageFixture;

TEST_F(AboutBox, ShowsTheBoardAfterItsSetupAndTheVersion)
{
    StartProgram();
    form->ShowAboutWindow();
    ASSERT_NE(AboutWindow, nullptr);
    EXPECT_EQ(dialogs.Last(QuestionKind::Form).title, "About Quorvi");
    EXPECT_EQ(AboutWindow->LabelDeviceInfo->text().toStdString(), "Device:\n" + form->State.BoardCaption);
    // rfind with start position 0 searches only from index 0, so it returns 0 exactly when the
    // caption begins with the board's name line. The caption is printed when the check fails.
    EXPECT_EQ(form->State.BoardCaption.rfind("Simulated board A\n№ ", 0), 0u) << form->State.BoardCaption;
    EXPECT_NE(form->State.BoardCaption.find("Library version: "), std::string::npos);
    EXPECT_EQ(AboutWindow->LabelVersion->text().toStdString(), "Version " + form->State.VersionText);
    EXPECT_EQ(AboutWindow->ButtonHelp->text(), "Help");

    // A set-up that fails (no driver left to set up) leaves the board not connected, and the open
    // box says so at once. The driver is released, not dropped: its worker must end with it.
    form->session().ReleaseDriver();
    // With the driver released, this set-up has nothing to set up and fails. The label is read
    // from the box that is already open, so the box must refresh itself without being shown again.
    form->session().SetupDevice(false, false);
    EXPECT_TRUE(AboutWindow->LabelDeviceInfo->text().startsWith("Device:\nNot connected.\n"));
}

TEST_F(AboutBox, SpeaksRussianWithTheProgram)
{
    StartProgram();
    form->ShowAboutWindow();
    Switch(1);
    EXPECT_EQ(AboutWindow->windowTitle(), QString::fromUtf8("О программе Quorvi"));
    EXPECT_EQ(AboutWindow->ButtonHelp->text(), QString::fromUtf8("Справка"));
    EXPECT_EQ(AboutWindow->Button1->text(), QString::fromUtf8("Закрыть"));
    EXPECT_TRUE(AboutWindow->LabelVersion->text().startsWith(QString::fromUtf8("Версия ")));
    EXPECT_NE(AboutWindow->LabelDeviceInfo->text().indexOf(QString::fromUtf8("Версия библиотеки: ")), -1);
    // German gets the English texts.
    AboutWindow->SetLanguage(2);
    EXPECT_EQ(AboutWindow->windowTitle(), "About Quorvi");
}

TEST_F(AboutBox, TheProgramsLineAndTheCloseButtonsHintFollowTheLanguage)
{
    StartProgram();
    form->ShowAboutWindow();
    Switch(1);
    EXPECT_TRUE(AboutWindow->LabelMaker->text().startsWith(QString::fromUtf8("Многоканальный осциллограф")));
    EXPECT_EQ(AboutWindow->Button1->toolTip(), QString::fromUtf8("Закрывает это окно"));
    Switch(0);
    EXPECT_TRUE(AboutWindow->LabelMaker->text().startsWith("Multi-channel oscilloscope"));
    EXPECT_EQ(AboutWindow->Button1->toolTip(), "Closes this box");
}

TEST_F(AboutBox, HelpOpensThePageBesideTheProgram)
{
    StartProgram();
    std::vector<QUrl> opened;
    // The opener is put back right after the click and before any assertion, so a failing ASSERT
    // cannot leave the recording opener in place for later tests.
    const HelpUrlOpener saved = CurrentHelpUrlOpener();
    CurrentHelpUrlOpener() = [&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    form->ShowAboutWindow();
    AboutWindow->ButtonHelp->click();
    CurrentHelpUrlOpener() = saved;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].fileName(), "Quorvi.html");
    // The URL must be a local file in the program's own directory, not a web address.
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).path(), QCoreApplication::applicationDirPath());
    // The build puts the page beside the program.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(std::getenv("QUORVI_BUILD_DIR")) + "/bin/Quorvi.html"));
}

TEST_F(AboutBox, WithoutAProgramToShowThePageTheUserIsToldWhereItIs)
{
    StartProgram();
    const HelpUrlOpener saved = CurrentHelpUrlOpener();
    // An opener that returns false stands for a system that cannot show the page. F1 reaches the
    // same help path as the button, and exactly one message box must follow, giving the help
    // file's local path.
    CurrentHelpUrlOpener() = [](const QUrl&) { return false; };
    form->FormShortCut(Qt::Key_F1);
    CurrentHelpUrlOpener() = saved;
    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_NE(dialogs.Last(QuestionKind::MessageBox).text.find(HelpFileUrl().toLocalFile().toStdString()),
              std::string::npos);
}

TEST_F(AboutBox, TheToolBarsMenuCarriesTheAboutItem)
{
    StartProgram();
    // createPopupMenu hands the menu to the caller, so the unique_ptr deletes it. The loop keeps
    // the last action whose text matches; the ampersand marks the keyboard mnemonic.
    std::unique_ptr<QMenu> menu(form->createPopupMenu());
    QAction* about = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "&About Quorvi...")
            about = action;
    ASSERT_NE(about, nullptr);
    about->trigger();
    EXPECT_EQ(dialogs.Last(QuestionKind::Form).title, "About Quorvi");
}

}  // namespace
