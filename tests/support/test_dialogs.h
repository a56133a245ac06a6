#pragma once
// A dialog responder for tests: installed for its lifetime, it records every modal question
// and answers from queues filled by the test, falling back to configurable defaults, so that
// no test ever waits for a person.
#include "platform/qt/dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class QuestionKind { MessageBox, OpenFile, SaveFile, Color, Form };

struct RecordedQuestion {
    QuestionKind kind;
    std::string text;     // message text; file dialogs: the proposed file name; forms: objectName
    std::string title;    // caption or dialog title; forms: windowTitle
    UINT flags = 0;       // message boxes
    std::string filter;   // file dialogs, as the program gave it
    int filterIndex = 0;  // file dialogs, as the program gave it
    COLORREF color = 0;   // colour dialogs: the colour offered
};

class TestDialogResponder : public DialogResponder {
public:
    TestDialogResponder();

    void QueueMessageBoxAnswer(int id) { messageBoxAnswers_.push_back(id); }
    // Accepts the next open or save dialog with this path (and filter, 0 keeps the caller's).
    void QueueFileAnswer(const std::string& path, int filterIndex = 0);
    void QueueFileCancel();
    void QueueColorAnswer(COLORREF color) { colorAnswers_.push_back(color); }
    void QueueColorCancel() { colorAnswers_.push_back(std::nullopt); }
    // The form is not shown; the action may fill its fields and returns the result code.
    void QueueFormAnswer(std::function<int(QDialog&)> action) { formAnswers_.push_back(std::move(action)); }
    void QueueFormResult(int result);

    // Defaults when a queue is empty: a message box gets its default button (or this answer),
    // file and colour dialogs are cancelled, forms get QDialog::Rejected (or this result).
    void SetDefaultMessageBoxAnswer(std::optional<int> id) { defaultMessageBoxAnswer_ = id; }
    void SetDefaultFormResult(int result) { defaultFormResult_ = result; }

    const std::vector<RecordedQuestion>& Questions() const { return questions_; }
    std::size_t Count(QuestionKind kind) const;
    // The last question of that kind; fails the test when there is none.
    const RecordedQuestion& Last(QuestionKind kind) const;
    // The texts of every message box so far, each followed by a line end; empty for none.
    std::string MessageBoxTexts() const;
    void ClearQuestions() { questions_.clear(); }

    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) override;
    bool GetOpenFileName(FileDialogRequest& request) override;
    bool GetSaveFileName(FileDialogRequest& request) override;
    bool ChooseColor(HWND owner, COLORREF& color) override;
    int ShowModal(QDialog& dialog) override;

private:
    struct FileAnswer {
        bool accept;
        std::string path;
        int filterIndex;
    };
    bool AnswerFile(QuestionKind kind, FileDialogRequest& request);

    std::vector<RecordedQuestion> questions_;
    std::deque<int> messageBoxAnswers_;
    std::deque<FileAnswer> fileAnswers_;
    std::deque<std::optional<COLORREF>> colorAnswers_;
    std::deque<std::function<int(QDialog&)>> formAnswers_;
    std::optional<int> defaultMessageBoxAnswer_;
    int defaultFormResult_;
    ScopedDialogResponder installation_;
};
