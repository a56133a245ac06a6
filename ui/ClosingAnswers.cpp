/*
 * Answers every dialog request with the result of a question closed unanswered, without showing
 * anything, and traces each one under the reason given at construction. MessageBox takes its
 * answer from ClosedMessageBoxAnswer over the box's flags; the file, colour and form requests
 * always come back cancelled or rejected. CloseOpenQuestions deals with modal widgets that were
 * already open. why_ is declared before installed_, so the reason is set before installed_ is
 * built from *this and any answer can be traced.
 */
#include "ui/ClosingAnswers.h"

#include "engine/Trace.h"

#include <QApplication>
#include <QDialog>

namespace {

const char* AnswerName(int answer)
{
    switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    // An unknown code is only traced as "?"; MessageBox still returns it unchanged.
    default: return "?";
    }
}

std::string Unasked(const char* answer)
{
    return std::string("answered ") + answer + " without being shown";
}

}  // namespace

ClosingAnswers::ClosingAnswers(std::string why) : why_(std::move(why)), installed_(*this)
{
}

void ClosingAnswers::CloseOpenQuestions() const
{
    while (QWidget* open = QApplication::activeModalWidget()) {
        Trace(open->windowTitle().toStdString(), "closed unanswered");
        if (auto* dialog = qobject_cast<QDialog*>(open))
            dialog->reject();
        else
            open->hide();
        // If the same widget is still the active modal one after reject or hide, the loop stops
        // rather than spinning on it forever.
        if (QApplication::activeModalWidget() == open)
            break;
    }
}

int ClosingAnswers::MessageBox(HWND, const std::string& text, const std::string&, UINT flags)
{
    // The answer comes from the box's flags alone; text is used only for the trace line, and the
    // caption is ignored.
    const int answer = ClosedMessageBoxAnswer(flags);
    Trace(text, Unasked(AnswerName(answer)));
    return answer;
}

bool ClosingAnswers::GetOpenFileName(FileDialogRequest& request)
{
    Trace(request.title.empty() ? "Open" : request.title, Unasked("Cancel"));
    // Returning false reads as a cancelled dialog, and request.fileName is left as it was.
    return false;
}

bool ClosingAnswers::GetSaveFileName(FileDialogRequest& request)
{
    Trace(request.title.empty() ? "Save" : request.title, Unasked("Cancel"));
    return false;
}

bool ClosingAnswers::ChooseColor(HWND, COLORREF&)
{
    Trace("Colour", Unasked("Cancel"));
    return false;
}

int ClosingAnswers::ShowModal(QDialog& dialog)
{
    Trace(dialog.windowTitle().toStdString(), Unasked("Cancel"));
    return QDialog::Rejected;
}

void ClosingAnswers::Trace(const std::string& question, const std::string& outcome) const
{
    TraceLine("\r\nClosing on %s: \"%s\" %s", why_.c_str(), question.c_str(), outcome.c_str());
}
