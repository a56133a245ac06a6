#pragma once
// Every modal question the program asks goes through one replaceable responder. The default
// responder shows the Qt dialogs; a test installs its own, which answers without a person.
// Call these on the user-interface thread only.
#include "platform/message_box_flags.h"
#include "quorvi/WinTypes.h"

#include <string>

class QDialog;

// The answer a person gets by pressing Enter: the default button of flags.
int DefaultMessageBoxAnswer(UINT flags);
// The answer of a box closed without pressing a button: its only button, else Cancel.
int ClosedMessageBoxAnswer(UINT flags);

struct FileDialogRequest {
    HWND owner = nullptr;
    std::string title;
    // "Text files|*.txt|All files|*.*" (pairs of description and patterns, patterns separated
    // by ';') or Qt's "Text files (*.txt);;All files (*)".
    std::string filter;
    // Without the dot; a typed name that has none gets the chosen filter's extension, or this
    // one when the filter names none (see ChosenExtension).
    std::string defaultExtension;
    std::string initialDirectory;
    std::string fileName;  // in: proposed name; out: the chosen full path
    int filterIndex = 1;   // in and out: the chosen filter, counted from 1
};

class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) = 0;
    // True when the user chose a file; request.fileName and request.filterIndex are then set.
    virtual bool GetOpenFileName(FileDialogRequest& request) = 0;
    virtual bool GetSaveFileName(FileDialogRequest& request) = 0;
    // True when the user chose a colour; color is then set.
    virtual bool ChooseColor(HWND owner, COLORREF& color) = 0;
    // The dialog's result code (QDialog::Accepted, QDialog::Rejected or its own done() code).
    virtual int ShowModal(QDialog& dialog) = 0;
};

// The responder in use; the Qt one unless a test installed another.
DialogResponder& CurrentDialogResponder();

// Installs a responder for its lifetime and restores the previous one afterwards.
class ScopedDialogResponder {
public:
    explicit ScopedDialogResponder(DialogResponder& responder);
    ~ScopedDialogResponder();
    ScopedDialogResponder(const ScopedDialogResponder&) = delete;
    ScopedDialogResponder& operator=(const ScopedDialogResponder&) = delete;

private:
    DialogResponder* previous_;
};

// The modal questions, answered by the current responder.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);
bool GetOpenFileName(FileDialogRequest& request);
// Whichever responder answers, a chosen name without an extension (not a folder's) gets
// ChosenExtension.
bool GetSaveFileName(FileDialogRequest& request);
bool ChooseColor(HWND owner, COLORREF& color);
int ShowModal(QDialog& dialog);

// Qt's form of a filter in either style ("Text|*.txt" becomes "Text (*.txt)").
std::string QtFileFilter(const std::string& filter);

// The extension a saved name without one gets: that of the filter at filterIndex (counted
// from 1) when its first pattern is "*.ext", else defaultExtension.
std::string ChosenExtension(const FileDialogRequest& request);
