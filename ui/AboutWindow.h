#pragma once
// The About box and the help it opens.
#include "quorvi/WinTypes.h"
#include "ui/LanguageTexts.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
struct WindowSettings;

// Opens the help page; tests replace it so that no browser starts.
using HelpUrlOpener = std::function<bool(const QUrl&)>;
HelpUrlOpener& CurrentHelpUrlOpener();

// The help file beside the program.
QUrl HelpFileUrl();
bool OpenHelp();
// Opens the help page; when no program shows it, a message over owner tells where the file is.
void ShowHelp(int language, HWND owner);

// The program's name, version and pictures, the board in use and the way to the help page.
// The version and the board's text are read from the records whenever the texts are written.
class TAboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit TAboutWindow(const WindowSettings& program, QWidget* owner = nullptr);
    // 1 Russian, any other language English; also shows the board's text again.
    void SetLanguage(int language);
    void ButtonHelpClick();
    // The help button or the help link was clicked.
    std::function<void()> OnHelpClicked;
    // The texts of the box in English and Russian; the version and the board's text follow
    // their captions.
    std::vector<ControlText> LanguageTexts();

    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label1;  // the program's name
    QLabel* Label2;  // its shadow
    QLabel* LabelVersion;
    QLabel* LabelMaker;
    QLabel* LabelAddress;
    QFrame* Bevel1;
    QLabel* LabelDeviceInfo;
    QPushButton* Button1;
    QPushButton* ButtonHelp;

private:
    void KeepTitleWhole();

    const WindowSettings& program_;
};

// The About box of the program's main window, made on first use; null while there is none.
extern QPointer<TAboutWindow> AboutWindow;
