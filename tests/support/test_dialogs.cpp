/*
 * Stands in for the program's message boxes, file and colour choosers and modal forms. Each call
 * is first recorded as a RecordedQuestion in questions_, then answered from that kind's own queue,
 * first in first out, filled beforehand by the Queue methods. With the queue empty, a file or
 * colour chooser counts as cancelled, a form gets defaultFormResult_, and a message box gets the
 * optional default answer or else one derived from its flags. Count, Last and MessageBoxTexts read
 * the record afterwards, so a test queues answers, runs the code, then checks what was asked.
 */
#include "tests/support/test_dialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <algorithm>

// A form with no queued answer is Rejected, as if the user closed it.
TestDialogResponder::TestDialogResponder() : defaultFormResult_(QDialog::Rejected), installation_(*this)
{
}

void TestDialogResponder::QueueFileAnswer(const std::string& path, int filterIndex)
{
    fileAnswers_.push_back({true, path, filterIndex});
}

void TestDialogResponder::QueueFileCancel()
{
    fileAnswers_.push_back({false, {}, 0});
}

void TestDialogResponder::QueueFormResult(int result)
{
    // A queued form answer is a function of the dialog; this one ignores it and returns the fixed
    // result.
    formAnswers_.push_back([result](QDialog&) { return result; });
}

std::size_t TestDialogResponder::Count(QuestionKind kind) const
{
    return static_cast<std::size_t>(
        std::count_if(questions_.begin(), questions_.end(), [&](const auto& q) { return q.kind == kind; }));
}

std::string TestDialogResponder::MessageBoxTexts() const
{
    std::string texts;
    for (const RecordedQuestion& question : questions_)
        if (question.kind == QuestionKind::MessageBox)
            texts += question.text + "\n";
    return texts;
}

const RecordedQuestion& TestDialogResponder::Last(QuestionKind kind) const
{
    // A static placeholder lets a reference be returned when nothing matches; ADD_FAILURE marks
    // the test failed but lets it go on.
    static const RecordedQuestion none{kind, "<no such question>", {}, 0, {}, 0, 0};
    // Searched from the back, so the most recent question of that kind is returned.
    const auto found =
        std::find_if(questions_.rbegin(), questions_.rend(), [&](const auto& q) { return q.kind == kind; });
    if (found == questions_.rend()) {
        ADD_FAILURE() << "no question of the kind asked was recorded";
        return none;
    }
    return *found;
}

int TestDialogResponder::MessageBox(HWND, const std::string& text, const std::string& caption, UINT flags)
{
    questions_.push_back({QuestionKind::MessageBox, text, caption, flags, {}, 0, 0});
    if (!messageBoxAnswers_.empty()) {
        const int answer = messageBoxAnswers_.front();
        messageBoxAnswers_.pop_front();
        return answer;
    }
    return defaultMessageBoxAnswer_.value_or(DefaultMessageBoxAnswer(flags));
}

bool TestDialogResponder::AnswerFile(QuestionKind kind, FileDialogRequest& request)
{
    // Recorded before the queue is consulted, so an unanswered or cancelled dialog is still
    // counted.
    questions_.push_back({kind, request.fileName, request.title, 0, request.filter, request.filterIndex, 0});
    if (fileAnswers_.empty())
        return false;
    const FileAnswer answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    if (!answer.accept)
        return false;
    request.fileName = answer.path;
    // An answer's filter index of 0 or less leaves the request's own index; e.g.
    // QueueFileAnswer(path, 2) selects filter 2.
    if (answer.filterIndex > 0)
        request.filterIndex = answer.filterIndex;
    return true;
}

bool TestDialogResponder::GetOpenFileName(FileDialogRequest& request)
{
    return AnswerFile(QuestionKind::OpenFile, request);
}

bool TestDialogResponder::GetSaveFileName(FileDialogRequest& request)
{
    return AnswerFile(QuestionKind::SaveFile, request);
}

bool TestDialogResponder::ChooseColor(HWND, COLORREF& color)
{
    // The colour passed in is recorded; a queued empty answer cancels just as an empty queue does.
    questions_.push_back({QuestionKind::Color, {}, {}, 0, {}, 0, color});
    if (colorAnswers_.empty())
        return false;
    const auto answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    if (!answer)
        return false;
    color = *answer;
    return true;
}

int TestDialogResponder::ShowModal(QDialog& dialog)
{
    questions_.push_back(
        {QuestionKind::Form, dialog.objectName().toStdString(), dialog.windowTitle().toStdString(), 0, {}, 0, 0});
    if (formAnswers_.empty())
        return defaultFormResult_;
    // The action is moved out before the pop, which would otherwise destroy it.
    const auto action = std::move(formAnswers_.front());
    formAnswers_.pop_front();
    return action(dialog);
}
