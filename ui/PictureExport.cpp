/*
 * Takes the plot widget's current painting as a black-framed RGB32 image and either puts it on the
 * clipboard or writes it to a BMP file the user names. CaptureScopeBitmap is the shared first step
 * of both exporters: it reports its own failures in the status bar and returns a null image, so
 * each exporter simply stops on null. A failed save adds the file's own error text to its status
 * message.
 */
#include "ui/PictureExport.h"

#include "engine/session/SessionView.h"
#include "engine/state/MainWindowState.h"
#include "platform/files.h"
#include "platform/qt/dialogs.h"
#include "ui/PlotArea.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <stdexcept>

namespace {

// Each status text is held in two languages; the one matching the current language is picked when
// the message is shown.
constexpr LocalText kNoValidData{"No valid data", "Нет \"картинки\""};
constexpr LocalText kCaptureFailed{"Failed to get the screenshot", "Не удалось получить картинку"};
constexpr LocalText kClipboardFailed{"Failed to put the picture on the clipboard",
                                     "Не удалось поместить картинку в буфер обмена"};
constexpr LocalText kSaveFailed{"Failed to save the picture", "Не удалось записать картинку на диск"};

void ShowExportStatus(SessionView& view, const LocalText& message)
{
    view.ShowStatus(Localized(message), true);
}

void FrameInBlack(QImage& picture)
{
    // Pen width 0 is a cosmetic one-pixel line, and the last point repeats the first to close the
    // frame. For a 400x300 picture the corners are (0,0), (0,299), (399,299) and (399,0).
    const int right = picture.width() - 1;
    const int bottom = picture.height() - 1;
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 0));
    const QPoint corners[] = {{0, 0}, {0, bottom}, {right, bottom}, {right, 0}, {0, 0}};
    painter.drawPolyline(corners, static_cast<int>(std::size(corners)));
}

// The picture goes to a temporary file beside the chosen one, which is renamed into place
// only when it is written whole; a failed write leaves the chosen name as it was. 0, the
// errno of a failed write, or -1 when the picture could not be made into a BMP.
int WriteBitmapFile(const QImage& picture, const std::string& path)
{
    // The BMP is encoded in memory first, so a picture that cannot be encoded never touches the
    // disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP"))
        return -1;
    return WriteFileAtomically(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

QImage CaptureScopeBitmap(TPlotArea* plot, const MainWindowState& state, SessionView& view)
{
    // Missing data is tested first so that it gets its own message rather than the general capture
    // failure.
    if (!state.DataValid) {
        ShowExportStatus(view, kNoValidData);
        return {};
    }
    try {
        // Throwing inside the try sends every failure, including one from Qt, to the single catch
        // that reports kCaptureFailed.
        if (!plot || plot->width() < 1 || plot->height() < 1)
            throw std::runtime_error("no plot to take");
        // The plot rectangle as painted now; the tool bars, status bar and scroll bar lie outside it.
        QImage picture = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (picture.isNull())
            throw std::runtime_error("no picture");
        // With a pixel ratio of 1, painter coordinates are pixels, so the frame lands on the
        // outermost pixel row and column.
        picture.setDevicePixelRatio(1.0);
        FrameInBlack(picture);
        return picture;
    } catch (...) {
        ShowExportStatus(view, kCaptureFailed);
        return {};
    }
}

void CopyPictureToClipboard(TPlotArea* plot, const MainWindowState& state, SessionView& view)
{
    const QImage picture = CaptureScopeBitmap(plot, state, view);
    // A null picture has already been reported by CaptureScopeBitmap.
    if (picture.isNull())
        return;
    try {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            throw std::runtime_error("no clipboard");
        clipboard->setImage(picture);
    } catch (...) {
        ShowExportStatus(view, kClipboardFailed);
    }
}

void SavePictureToFile(TPlotArea* plot, const MainWindowState& state, SessionView& view)
{
    const QImage picture = CaptureScopeBitmap(plot, state, view);
    if (picture.isNull())
        return;
    FileDialogRequest request;
    request.owner = view.WindowHandle();
    // The filter is written as description|pattern.
    request.filter = "BMP  (*.bmp)|*.bmp";
    request.defaultExtension = "bmp";
    request.filterIndex = 1;
    // A cancelled dialog ends the save quietly, with no status message.
    if (!GetSaveFileName(request))
        return;
    // Starting at -1, and set back to -1 by the catch, an exception counts as a failure with no
    // errno.
    int error = -1;
    try {
        error = WriteBitmapFile(picture, request.fileName);
    } catch (...) {
        error = -1;
    }
    if (error != 0) {
        // max turns -1 into 0, so that FileErrorText is never handed a negative error.
        const std::string failure = FileErrorText(request.fileName, std::max(error, 0));
        // The message is built per language; the file's error text is fixed now and appended after
        // a space.
        view.ShowStatus([failure](int language) { return kSaveFailed.For(language) + (" " + failure); }, true);
    }
}
