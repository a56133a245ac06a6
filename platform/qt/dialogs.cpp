/*
 * Routes every modal dialog through a DialogResponder. The free functions ask
 * CurrentDialogResponder, which returns the responder installed by a ScopedDialogResponder or else
 * a static Qt one; each scope restores the pointer it replaced, so scopes can nest. The Qt
 * responder maps Windows message-box flags to a QMessageBox and back to IDOK-style answers, and
 * runs QFileDialog and QColorDialog. Filters written as "description|patterns" are turned into
 * Qt's ";;" form, and the extension for a saved name comes from the filter at filterIndex.
 * GetSaveFileName appends that extension after whichever responder answered.
 */
#include "platform/qt/dialogs.h"

#include "platform/qt/window_handles.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <vector>

namespace {

QWidget* OwnerWidget(HWND owner)
{
    return qobject_cast<QWidget*>(WindowObject(owner));
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<int> ButtonsOf(UINT flags)
{
    // MB_OK and any unknown type fall to the default of a single OK button, so the list is never
    // empty.
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

QMessageBox::StandardButton QtButton(int id)
{
    switch (id) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    // IDOK and any unknown id map to Ok.
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon QtIcon(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// "*.csv" gives "csv"; a pattern with wildcards in its extension gives nothing.
QString PatternExtension(const QString& pattern)
{
    // "*" gives nothing because it lacks "*.", and "*.*" gives nothing because its extension is
    // "*"; "*.tar.gz" gives "tar.gz".
    if (!pattern.startsWith("*."))
        return {};
    const QString extension = pattern.mid(2);
    const bool plain =
        !extension.isEmpty() && !extension.contains('*') && !extension.contains('?') && !extension.contains('[');
    return plain ? extension : QString();
}

// The first pattern of a filter in Qt's form: "CSV table (*.csv)" gives "*.csv".
QString FirstPattern(const QString& filter)
{
    // The last pair of parentheses counts, so "Data (raw) (*.dat *.bin)" gives "*.dat"; without a
    // matching pair the result is empty.
    const qsizetype open = filter.lastIndexOf('(');
    const qsizetype close = filter.lastIndexOf(')');
    if (open < 0 || close < open)
        return {};
    return filter.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts).value(0);
}

bool HasExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // Only the last path component is searched: "/a.b/file" has no extension, while "name." and
    // ".hidden" count as having one.
    return path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

bool RunFileDialog(FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(OwnerWidget(request.owner), FromUtf8(request.title), FromUtf8(request.initialDirectory),
                       FromUtf8(QtFileFilter(request.filter)));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(FromUtf8(ChosenExtension(request)));
    if (!request.fileName.empty())
        dialog.selectFile(FromUtf8(request.fileName));
    // The lambda keeps its own copy of this list, and filterIndex is counted in the same list both
    // ways.
    const QStringList filters = dialog.nameFilters();
    // A name typed without an extension gets the one of the filter chosen at that moment.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &request, filters](const QString& filter) {
                         FileDialogRequest chosen = request;
                         // A filter not in the list gives index 0, for which ChosenExtension falls
                         // back to defaultExtension.
                         chosen.filterIndex = static_cast<int>(filters.indexOf(filter)) + 1;
                         dialog.setDefaultSuffix(FromUtf8(ChosenExtension(chosen)));
                     });
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    request.fileName = dialog.selectedFiles().first().toStdString();
    // filterIndex keeps its incoming value when the reported filter is not in the list.
    const auto chosenFilter = filters.indexOf(dialog.selectedNameFilter());
    if (chosenFilter >= 0)
        request.filterIndex = static_cast<int>(chosenFilter) + 1;
    return true;
}

class QtDialogResponder : public DialogResponder {
public:
    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) override
    {
        QMessageBox box(QtIcon(flags), FromUtf8(caption), FromUtf8(text), QMessageBox::NoButton, OwnerWidget(owner));
        const std::vector<int> buttons = ButtonsOf(flags);
        for (int id : buttons)
            box.addButton(QtButton(id));
        // The default button follows the default-button bits of flags, so Enter gives the same
        // answer as DefaultMessageBoxAnswer.
        box.setDefaultButton(QtButton(DefaultMessageBoxAnswer(flags)));
        // Escape means Cancel when there is one, else the only button; Yes/No and
        // Abort/Retry/Ignore boxes get no escape button.
        for (int id : buttons)
            if (id == IDCANCEL || buttons.size() == 1)
                box.setEscapeButton(QtButton(id));
        box.exec();
        // Buttons are matched through their Qt role. When none was clicked, the box was closed in
        // some other way and ClosedMessageBoxAnswer decides.
        for (int id : buttons)
            if (box.clickedButton() == box.button(QtButton(id)))
                return id;
        return ClosedMessageBoxAnswer(flags);
    }

    bool GetOpenFileName(FileDialogRequest& request) override
    {
        return RunFileDialog(request, QFileDialog::AcceptOpen);
    }

    bool GetSaveFileName(FileDialogRequest& request) override
    {
        return RunFileDialog(request, QFileDialog::AcceptSave);
    }

    bool ChooseColor(HWND owner, COLORREF& color) override
    {
        // COLORREF keeps red in the low byte, then green, then blue: 0x00FF8000 opens as red 0x00,
        // green 0x80, blue 0xFF.
        QColorDialog dialog(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF), OwnerWidget(owner));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const QColor chosen = dialog.selectedColor();
        // The result is packed the same way, and the alpha channel is dropped.
        color = static_cast<COLORREF>(chosen.red()) | static_cast<COLORREF>(chosen.green()) << 8
            | static_cast<COLORREF>(chosen.blue()) << 16;
        return true;
    }

    int ShowModal(QDialog& dialog) override { return dialog.exec(); }
};

// Null means no responder is installed, and the Qt one answers.
DialogResponder* installedResponder = nullptr;

}  // namespace

int DefaultMessageBoxAnswer(UINT flags)
{
    const std::vector<int> buttons = ButtonsOf(flags);
    // The default-button bits shifted right by 8 give a 0-based index, so 0x100 picks the second
    // button; an index past the last button falls back to the first.
    const std::size_t index = (flags & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int ClosedMessageBoxAnswer(UINT flags)
{
    const std::vector<int> buttons = ButtonsOf(flags);
    // Boxes with several buttons give IDCANCEL here even when they show no Cancel button.
    return buttons.size() == 1 ? buttons.front() : IDCANCEL;
}

DialogResponder& CurrentDialogResponder()
{
    static QtDialogResponder qtResponder;
    return installedResponder ? *installedResponder : qtResponder;
}

// previous_ holds whatever was installed before, possibly null, so scopes that end in reverse
// order restore each level.
ScopedDialogResponder::ScopedDialogResponder(DialogResponder& responder) : previous_(installedResponder)
{
    installedResponder = &responder;
}

ScopedDialogResponder::~ScopedDialogResponder()
{
    installedResponder = previous_;
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags)
{
    return CurrentDialogResponder().MessageBox(owner, text, caption, flags);
}

bool GetOpenFileName(FileDialogRequest& request)
{
    return CurrentDialogResponder().GetOpenFileName(request);
}

bool GetSaveFileName(FileDialogRequest& request)
{
    if (!CurrentDialogResponder().GetSaveFileName(request))
        return false;
    // As the dialog does, a folder's name is left as it is.
    if (!HasExtension(request.fileName) && !QFileInfo(FromUtf8(request.fileName)).isDir()) {
        const std::string extension = ChosenExtension(request);
        if (!extension.empty())
            request.fileName += "." + extension;
    }
    return true;
}

bool ChooseColor(HWND owner, COLORREF& color)
{
    return CurrentDialogResponder().ChooseColor(owner, color);
}

int ShowModal(QDialog& dialog)
{
    return CurrentDialogResponder().ShowModal(dialog);
}

std::string QtFileFilter(const std::string& filter)
{
    // Without '|' the filter is taken to be in Qt's form already; a filter containing ";;" is too,
    // even if it also has '|'.
    if (filter.find('|') == std::string::npos || filter.find(";;") != std::string::npos)
        return filter;
    QStringList parts = FromUtf8(filter).split('|');
    QStringList filters;
    // Parts are read two at a time, and a trailing description without patterns is dropped;
    // "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].simplified();
        // A description that already shows its patterns is Qt's form by itself.
        if (description.endsWith(')')) {
            filters << description;
            continue;
        }
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(';', ' ');
        filters << description + " (" + patterns + ")";
    }
    return filters.join(";;").toStdString();
}

std::string ChosenExtension(const FileDialogRequest& request)
{
    const QStringList filters = FromUtf8(QtFileFilter(request.filter)).split(";;");
    // With filter "Text|*.txt|All|*.*", index 1 gives "txt"; index 2 gives "*.*", which names no
    // extension, so defaultExtension is returned.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        const QString extension = PatternExtension(FirstPattern(filters[request.filterIndex - 1]));
        if (!extension.isEmpty())
            return extension.toStdString();
    }
    return request.defaultExtension;
}
