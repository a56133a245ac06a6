#pragma once
// Nobody answers questions while the program closes on a signal (the user may be logging out):
// while the object lives, every question is answered as a person who closed it unanswered
// would answer it (a box's Cancel, or its only button; a file or colour dialog cancelled; a
// form rejected), shown to nobody and said in the trace log. Questions open when it is made
// are closed so too.
#include "platform/qt/dialogs.h"

#include <string>

class ClosingAnswers final : public DialogResponder {
public:
    // why: what the trace log names as the reason ("SIGTERM").
    explicit ClosingAnswers(std::string why);
    ClosingAnswers(const ClosingAnswers&) = delete;
    ClosingAnswers& operator=(const ClosingAnswers&) = delete;

    // The open modal questions closed, the topmost first; their callers get the answer of a
    // closed question once their loops return.
    void CloseOpenQuestions() const;

    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) override;
    bool GetOpenFileName(FileDialogRequest& request) override;
    bool GetSaveFileName(FileDialogRequest& request) override;
    bool ChooseColor(HWND owner, COLORREF& color) override;
    int ShowModal(QDialog& dialog) override;

private:
    void Trace(const std::string& question, const std::string& outcome) const;

    std::string why_;
    ScopedDialogResponder installed_;
};
