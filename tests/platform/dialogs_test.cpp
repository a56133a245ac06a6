/*
 * Checks the dialog layer that answers Windows-style calls (MessageBox, GetOpenFileName,
 * GetSaveFileName, ChooseColor, ShowModal) with Qt. Table tests cover the answer Enter gives for
 * message box flags and the conversion of a Windows file filter to Qt's form. A
 * TestDialogResponder becomes the current responder while it lives, answers from queues and
 * records each question. The Qt responder tests instead show real dialogs and answer them from a
 * polling timer started before the blocking call.
 */
#include "platform/qt/dialogs.h"

#include "tests/support/temp_dir.h"
#include "tests/support/test_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

struct DefaultButtonCase {
    UINT flags;
    int answer;
};

class DefaultButton : public ::testing::TestWithParam<DefaultButtonCase> { };

TEST_P(DefaultButton, IsTheAnswerOfEnter)
{
    EXPECT_EQ(DefaultMessageBoxAnswer(GetParam().flags), GetParam().answer);
}

// MB_DEFBUTTON2 or 3 picks the second or third button. Without such a flag the first button is the
// answer. MB_OK with MB_DEFBUTTON3 names a button the box lacks and falls back to IDOK.
INSTANTIATE_TEST_SUITE_P(Flags, DefaultButton,
                         ::testing::Values(DefaultButtonCase{MB_OK, IDOK},
                                           DefaultButtonCase{MB_OKCANCEL | MB_ICONQUESTION, IDOK},
                                           DefaultButtonCase{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                                           DefaultButtonCase{MB_YESNO | MB_ICONEXCLAMATION, IDYES},
                                           DefaultButtonCase{MB_YESNO | MB_DEFBUTTON2, IDNO},
                                           DefaultButtonCase{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                                           DefaultButtonCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                                           DefaultButtonCase{MB_RETRYCANCEL, IDRETRY},
                                           DefaultButtonCase{MB_OK | MB_DEFBUTTON3, IDOK}));

struct FilterCase {
    std::string windows;
    std::string qt;
};

class FileFilter : public ::testing::TestWithParam<FilterCase> { };

TEST_P(FileFilter, BecomesQtsForm)
{
    EXPECT_EQ(QtFileFilter(GetParam().windows), GetParam().qt);
}

// A Windows filter alternates description and pattern, separated by |. Each pair becomes
// "description (patterns)", with ; between patterns turned into a space and pairs joined by ;;. A
// description that already ends in its pattern is not repeated and its extra spaces collapse. A
// trailing description without a pattern is dropped. A filter already in Qt's form is kept, and an
// empty one stays empty.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilter,
    ::testing::Values(FilterCase{"Text files|*.txt|All files|*.*", "Text files (*.txt);;All files (*.*)"},
                      FilterCase{"Data|*.dat;*.bin", "Data (*.dat *.bin)"}, FilterCase{"Odd|*.x|Trailing", "Odd (*.x)"},
                      FilterCase{"BMP  (*.bmp)|*.bmp", "BMP (*.bmp)"},
                      FilterCase{"Qt style (*.cfg);;All (*)", "Qt style (*.cfg);;All (*)"}, FilterCase{"", ""}));

TEST(TestResponder, RecordsQuestionsAndAnswersFromItsQueuesThenWithDefaults)
{
    TestDialogResponder dialogs;
    // The queued IDNO answers the first box. With the queue empty, each later box gets its flags'
    // default (IDNO for MB_DEFBUTTON2, IDYES otherwise) until SetDefaultMessageBoxAnswer replaces
    // that default.
    dialogs.QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Continue?", "Quorvi", MB_YESNO | MB_ICONEXCLAMATION), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Again?", "Quorvi", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Once more?", "", MB_YESNO), IDYES);
    dialogs.SetDefaultMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "Last", "", MB_OKCANCEL), IDCANCEL);

    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 4u);
    const RecordedQuestion& first = dialogs.Questions().front();
    EXPECT_EQ(first.text, "Continue?");
    EXPECT_EQ(first.title, "Quorvi");
    EXPECT_EQ(first.flags, MB_YESNO | MB_ICONEXCLAMATION);

    // A queued file answer fills fileName and filterIndex and returns true. With nothing queued,
    // the open dialog counts as cancelled and leaves the request as it was. The initial file name
    // is recorded as the question's text.
    FileDialogRequest request{nullptr, "Save data", "Text|*.txt|All|*.*", "txt", "/tmp", "block.txt", 1};
    dialogs.QueueFileAnswer("/data/chosen.csv", 2);
    ASSERT_TRUE(GetSaveFileName(request));
    EXPECT_EQ(request.fileName, "/data/chosen.csv");
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_FALSE(GetOpenFileName(request)) << "file dialogs are cancelled by default";
    EXPECT_EQ(request.fileName, "/data/chosen.csv");
    EXPECT_EQ(dialogs.Last(QuestionKind::SaveFile).title, "Save data");
    EXPECT_EQ(dialogs.Last(QuestionKind::SaveFile).text, "block.txt");
    EXPECT_EQ(dialogs.Last(QuestionKind::OpenFile).filter, "Text|*.txt|All|*.*");

    // COLORREF keeps red in its lowest byte. The queued colour replaces it; a second call with
    // nothing queued returns false and leaves the colour unchanged.
    COLORREF color = 0x00112233;
    dialogs.QueueColorAnswer(0x00ABCDEF);
    EXPECT_TRUE(ChooseColor(nullptr, color));
    EXPECT_EQ(color, 0x00ABCDEFu);
    EXPECT_FALSE(ChooseColor(nullptr, color));
    EXPECT_EQ(color, 0x00ABCDEFu);
    EXPECT_EQ(dialogs.Last(QuestionKind::Color).color, 0x00ABCDEFu);

    QDialog form;
    form.setObjectName("ParamsWindow");
    form.setWindowTitle("Parameters");
    // A form answer is a function that may change the dialog before returning its result. With
    // nothing queued ShowModal returns Rejected, and QueueFormResult queues a bare result code.
    // The form is recorded by its object name and window title.
    dialogs.QueueFormAnswer([](QDialog& dialog) {
        dialog.setProperty("filled", true);
        return QDialog::Accepted;
    });
    EXPECT_EQ(ShowModal(form), QDialog::Accepted);
    EXPECT_TRUE(form.property("filled").toBool());
    EXPECT_EQ(ShowModal(form), QDialog::Rejected);
    dialogs.QueueFormResult(5);
    EXPECT_EQ(ShowModal(form), 5);
    EXPECT_EQ(dialogs.Last(QuestionKind::Form).text, "ParamsWindow");
    EXPECT_EQ(dialogs.Last(QuestionKind::Form).title, "Parameters");
}

TEST(TestResponder, RestoresThePreviousResponderWhenItEnds)
{
    // Responders nest. A new one becomes current, and when it is destroyed the previous one is
    // current again, so questions asked after the inner scope reach the outer responder only.
    TestDialogResponder outer;
    {
        TestDialogResponder inner;
        EXPECT_EQ(&CurrentDialogResponder(), &inner);
        MessageBox(nullptr, "inner", "", MB_OK);
        EXPECT_EQ(inner.Count(QuestionKind::MessageBox), 1u);
    }
    EXPECT_EQ(&CurrentDialogResponder(), &outer);
    MessageBox(nullptr, "outer", "", MB_OK);
    EXPECT_EQ(outer.Count(QuestionKind::MessageBox), 1u);
}

// The Qt responder is checked by answering its real dialog from a timer.
template <typename Dialog> void AnswerNextModal(std::function<void(Dialog&)> answer)
{
    // The timer has no parent because the dialog it waits for does not exist yet, and it is
    // started before the blocking call whose event loop runs it. Every 5 ms it checks the active
    // modal widget. Once that is a Dialog, it stops and schedules its own deletion before
    // answering, so no later tick answers again.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(5);
}

TEST(QtResponder, MessageBoxShowsTheButtonsAndIconOfTheFlags)
{
    bool checked = false;
    // MB_DEFBUTTON2 makes No, the second of Yes, No and Cancel, the default button, and
    // MB_ICONQUESTION gives the Question icon. checked shows the answer ran before MessageBox
    // returned.
    AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
        EXPECT_EQ(box.text(), "Überschreiben?");
        EXPECT_EQ(box.windowTitle(), "Quorvi");
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::No));
        checked = true;
        box.button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(MessageBox(nullptr, "Überschreiben?", "Quorvi", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2),
              IDCANCEL);
    EXPECT_TRUE(checked);

    AnswerNextModal<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Retry)->click(); });
    EXPECT_EQ(MessageBox(nullptr, "x", "", MB_ABORTRETRYIGNORE | MB_ICONSTOP), IDRETRY);
}

TEST(QtResponder, OpenFileDialogReturnsTheChosenFileAndFilter)
{
    TempDir directory;
    WriteTextFile(directory.File("signal.csv"), "1\n");
    // Each Windows pair becomes one Qt name filter. Choosing the second filter comes back as
    // filterIndex 2, so the index counts from 1.
    FileDialogRequest request{nullptr, "Open data", "Text|*.txt|Tables|*.csv", "txt", directory.Path(), "", 1};
    AnswerNextModal<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Open data");
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"Text (*.txt)", "Tables (*.csv)"}));
        dialog.selectNameFilter("Tables (*.csv)");
        dialog.selectFile(QString::fromStdString(directory.File("signal.csv")));
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(GetOpenFileName(request));
    EXPECT_EQ(request.fileName, directory.File("signal.csv"));
    EXPECT_EQ(request.filterIndex, 2);

    // A rejected dialog returns false and leaves fileName as the previous call set it.
    AnswerNextModal<QFileDialog>([](QFileDialog& dialog) { static_cast<QDialog&>(dialog).reject(); });
    EXPECT_FALSE(GetSaveFileName(request));
    EXPECT_EQ(request.fileName, directory.File("signal.csv"));
}

TEST(QtResponder, SaveDialogGivesATypedNameTheExtensionOfTheChosenFilter)
{
    TempDir directory;
    // The third filter matches any file, so a name typed under it takes the request's default
    // extension.
    FileDialogRequest request{nullptr, "Save data",      "Raw data (*.dat)|*.dat|CSV table (*.csv)|*.csv|All files|*.*",
                              "dat",   directory.Path(), "",
                              1};
    // Drives the dialog's own widgets by object name as a user would. It selects the type, emits
    // the combo's activation signals so the dialog applies that filter, then types a bare name and
    // accepts. Combo index 1 is the second filter, giving filterIndex 2.
    const auto typeNameWithFilter = [](int filter) {
        AnswerNextModal<QFileDialog>([filter](QFileDialog& dialog) {
            auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(types, nullptr);
            types->setCurrentIndex(filter);
            emit types->activated(filter);
            emit types->textActivated(types->currentText());
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText("table");
            static_cast<QDialog&>(dialog).accept();
        });
    };
    typeNameWithFilter(1);
    ASSERT_TRUE(GetSaveFileName(request));
    EXPECT_EQ(request.fileName, directory.File("table.csv"));
    EXPECT_EQ(request.filterIndex, 2);

    request.fileName.clear();
    typeNameWithFilter(2);
    ASSERT_TRUE(GetSaveFileName(request));
    EXPECT_EQ(request.fileName, directory.File("table.dat")) << "a filter of any file gives the default extension";
}

// A name without an extension gets the chosen filter's extension (filter 2 gives .csv). A name
// that has one keeps it, and the dot in the folder v1.2 is not taken as an extension.
TEST(TestResponder, ANameAnsweredWithoutExtensionGetsTheChosenFilters)
{
    TestDialogResponder dialogs;
    FileDialogRequest request{nullptr, "Save data", "Raw data (*.dat)|*.dat|CSV table (*.csv)|*.csv", "dat", "", "", 1};
    dialogs.QueueFileAnswer("/data/table", 2);
    ASSERT_TRUE(GetSaveFileName(request));
    EXPECT_EQ(request.fileName, "/data/table.csv");
    dialogs.QueueFileAnswer("/data/v1.2/table.txt", 2);
    ASSERT_TRUE(GetSaveFileName(request));
    EXPECT_EQ(request.fileName, "/data/v1.2/table.txt");
}

TEST(QtResponder, ColorDialogConvertsColorrefBothWays)
{
    // COLORREF 0x00112233 holds red 0x33, green 0x22 and blue 0x11, so the dialog opens on
    // QColor(0x33, 0x22, 0x11). The chosen AA, BB, CC comes back as 0x00CCBBAA.
    AnswerNextModal<QColorDialog>([](QColorDialog& dialog) {
        EXPECT_EQ(dialog.currentColor(), QColor(0x33, 0x22, 0x11));
        dialog.setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
        dialog.accept();
    });
    COLORREF color = 0x00112233;
    ASSERT_TRUE(ChooseColor(nullptr, color));
    EXPECT_EQ(color, 0x00CCBBAAu);
}

TEST(QtResponder, ShowModalReturnsTheDialogsResult)
{
    QDialog form;
    // done(3) ends the modal loop with 3, which ShowModal returns as it is rather than narrowing
    // it to Accepted or Rejected.
    AnswerNextModal<QDialog>([](QDialog& dialog) { dialog.done(3); });
    EXPECT_EQ(ShowModal(form), 3);
}

}  // namespace
