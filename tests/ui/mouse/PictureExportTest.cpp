// The plot's picture to the clipboard and to BMP files, and what is told when that fails.
#include "tests/support/controls.h"
#include "tests/ui/mouse/PlotFixture.h"

#include "tests/support/small_file_system.h"
#include "tests/support/temp_dir.h"
#include "ui/PictureExport.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <csignal>
#include <sys/resource.h>

namespace {

// Converts to 32-bit RGB so that a picture read back from the clipboard or a BMP reader in another
// pixel format still compares equal to the captured one when every pixel's colour matches.
QImage Rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Every test starts board E with 1024-sample blocks, and the clipboard is seeded with a known text
// so a test can prove that a refused copy left it alone.
class PictureExport : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        Start("E", "BlockSize = 1024 ;\r\n");
        QGuiApplication::clipboard()->setText("untouched");
    }

    // Panel 1 of the status bar is where the export buttons report a missing picture or a failed
    // save.
    QString StatusText() const { return form->StatusBar1->PanelText(1); }

    QStringList FilesInPictures() const
    {
        // Hidden files are listed too, so a leftover temporary or dot file from an interrupted
        // write would show up in the comparisons below.
        return QDir(QString::fromStdString(pictures.Path())).entryList(QDir::Files | QDir::Hidden);
    }

    // Each test gets an empty directory, and the listings compare against exact file lists.
    TempDir pictures;
};

TEST_F(PictureExport, BeforeTheFirstBlockNothingIsTouched)
{
    // Language 0 expects the English message and language 1 the Russian one, and both buttons must
    // give the same text.
    for (const auto& [language, text] : {std::pair{0, "No valid data"}, std::pair{1, "Нет \"картинки\""}}) {
        form->State.Language = language;
        // The panel is cleared before each click, so a match proves that this click wrote the
        // message and it is not a leftover.
        form->StatusBar1->SetPanelText(1, {});
        Control<QToolButton>(form.get(), "TBSavePic2Clpbrd")->click();
        EXPECT_EQ(StatusText(), QString::fromUtf8(text));
        form->StatusBar1->SetPanelText(1, {});
        Control<QToolButton>(form.get(), "TBSavePic2File")->click();
        EXPECT_EQ(StatusText(), QString::fromUtf8(text));
    }
    // With no block acquired, neither button may reach the clipboard or open a dialog.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "untouched");
    EXPECT_EQ(dialogs.Count(QuestionKind::SaveFile), 0u);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

TEST_F(PictureExport, ThePictureIsThePlotFramedInBlack)
{
    AcquireBlock();
    // This is the same capture the buttons export; the later tests compare their results against
    // it.
    const QImage picture = CaptureScopeBitmap(plot, form->State, form->View());
    ASSERT_EQ(picture.size(), plot->size());
    const int right = picture.width() - 1;
    const int bottom = picture.height() - 1;
    // The whole outer ring must be black: row 0 and the bottom row here, then column 0 and the
    // right column in the next loop.
    for (int x = 0; x <= right; ++x) {
        ASSERT_EQ(picture.pixel(x, 0), qRgb(0, 0, 0)) << x;
        ASSERT_EQ(picture.pixel(x, bottom), qRgb(0, 0, 0)) << x;
    }
    for (int y = 0; y <= bottom; ++y) {
        ASSERT_EQ(picture.pixel(0, y), qRgb(0, 0, 0)) << y;
        ASSERT_EQ(picture.pixel(right, y), qRgb(0, 0, 0)) << y;
    }
    EXPECT_NE(picture.pixel(1, 1), qRgb(0, 0, 0));  // the plot itself lies inside the frame
}

TEST_F(PictureExport, TheClipboardTakesThePicture)
{
    AcquireBlock();
    const QImage picture = CaptureScopeBitmap(plot, form->State, form->View());
    Control<QToolButton>(form.get(), "TBSavePic2Clpbrd")->click();
    EXPECT_EQ(Rgb(QGuiApplication::clipboard()->image()), Rgb(picture));
}

TEST_F(PictureExport, TheBmpFileReadsBackAsThePicture)
{
    AcquireBlock();
    const QImage picture = CaptureScopeBitmap(plot, form->State, form->View());
    const std::string path = pictures.File("plot.bmp");
    // The save dialog takes its answer from this queue, so the answer must be queued before the
    // click.
    dialogs.QueueFileAnswer(path);
    Control<QToolButton>(form.get(), "TBSavePic2File")->click();
    const RecordedQuestion& question = dialogs.Last(QuestionKind::SaveFile);
    // The filter string is compared exactly as written, spacing included.
    EXPECT_EQ(question.filter, "BMP  (*.bmp)|*.bmp");
    QImage read;
    // The file is read back as BMP by name of format, so the check covers the file's contents and
    // not just its extension.
    ASSERT_TRUE(read.load(QString::fromStdString(path), "BMP"));
    EXPECT_EQ(Rgb(read), Rgb(picture));
    // Only the named file may exist; no temporary file is left beside it.
    EXPECT_EQ(FilesInPictures(), QStringList{"plot.bmp"});
}

TEST_F(PictureExport, ACancelledDialogWritesNothingAndSaysNothing)
{
    AcquireBlock();
    // The panel is seeded so the test can prove that a cancel writes no message over it.
    form->StatusBar1->SetPanelText(1, "before");
    dialogs.QueueFileCancel();
    Control<QToolButton>(form.get(), "TBSavePic2File")->click();
    EXPECT_EQ(dialogs.Count(QuestionKind::SaveFile), 1u);
    EXPECT_TRUE(FilesInPictures().isEmpty());
    EXPECT_EQ(StatusText(), "before");
}

TEST_F(PictureExport, AFailedWriteLeavesNoPartOfThePictureAndSaysSo)
{
    AcquireBlock();
    // The two targets fail in different ways: "missing/plot.bmp" lies in a directory that does not
    // exist, and "folder" is an existing directory that cannot be opened as a file.
    QDir(QString::fromStdString(pictures.Path())).mkdir("folder");
    for (const char* name : {"missing/plot.bmp", "folder"}) {
        form->StatusBar1->SetPanelText(1, {});
        dialogs.QueueFileAnswer(pictures.File(name));
        Control<QToolButton>(form.get(), "TBSavePic2File")->click();
        // The message must carry the full path and ": ", followed by a non-empty reason.
        const QString told = "Failed to save the picture " + QString::fromStdString(pictures.File(name)) + ": ";
        EXPECT_TRUE(StatusText().startsWith(told) && StatusText().size() > told.size()) << StatusText().toStdString();
        // The listing holds files only, so the "folder" directory itself does not count; after
        // each failure no file may appear.
        EXPECT_EQ(FilesInPictures(), QStringList{}) << name;
    }
    EXPECT_TRUE(QDir(QString::fromStdString(pictures.File("folder"))).isEmpty());
}

// A disk that fills up half-way: the file size limit makes every write past it fail.
TEST_F(PictureExport, AFullDiskKeepsTheEarlierFileWhole)
{
    AcquireBlock();
    const std::string path = pictures.File("plot.bmp");
    // The earlier contents show whether the old file survives a failed write whole.
    WriteTextFile(path, "earlier picture");
    form->State.Language = 1;
    dialogs.QueueFileAnswer(path);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ is ignored, so a write past the limit fails with "File too large" and does not end
    // the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    Control<QToolButton>(form.get(), "TBSavePic2File")->click();
    // The limit and the handler are put back right after the click, before any expectation runs,
    // so only the export is affected.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(StatusText().toStdString(), "Не удалось записать картинку на диск " + path + ": File too large");
    EXPECT_EQ(ReadTextFile(path), "earlier picture");
    EXPECT_EQ(FilesInPictures(), QStringList{"plot.bmp"});
}

// One case has a suffix for the test's name, the fault to cause (a full disk or a read-only one),
// and the system's error text expected after the path.
struct PictureDisk {
    const char* name;
    bool full;  // else read-only
    const char* reason;
};

class PictureOnADisk : public PictureExport, public testing::WithParamInterface<PictureDisk> { };

TEST_P(PictureOnADisk, TheStatusNamesTheFileAndTheSystemsReason)
{
    // When the small disk cannot be mounted, the test is skipped and reports the reason the disk
    // gives.
    SmallFileSystem disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    AcquireBlock();
    const std::string path = disk.File("plot.bmp");
    // The earlier file is written while the disk is still writable; only then is the fault brought
    // on.
    WriteTextFile(path, "earlier picture");
    if (GetParam().full)
        disk.Fill();
    else
        ASSERT_TRUE(disk.MakeReadOnly()) << disk.Reason();
    dialogs.QueueFileAnswer(path);
    Control<QToolButton>(form.get(), "TBSavePic2File")->click();
    EXPECT_EQ(StatusText().toStdString(), "Failed to save the picture " + path + ": " + GetParam().reason);
    EXPECT_EQ(ReadTextFile(path), "earlier picture");
}

// Cases are named after their name field, so the two runs end in /ReadOnly and /Full.
INSTANTIATE_TEST_SUITE_P(Disks, PictureOnADisk,
                         testing::Values(PictureDisk{"ReadOnly", false, "Read-only file system"},
                                         PictureDisk{"Full", true, "No space left on device"}),
                         [](const testing::TestParamInfo<PictureDisk>& info) { return std::string(info.param.name); });

}  // namespace
