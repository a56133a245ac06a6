#pragma once
// The About box and the help it opens.
#include <QDialog>
#include <QUrl>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

// Opens the help page; tests replace it so that no browser starts.
using HelpUrlOpener = std::function<bool(const QUrl&)>;
HelpUrlOpener& CurrentHelpUrlOpener();

// The help file beside the program.
QUrl HelpFileUrl();
bool OpenHelp();

class TAboutWindow : public QDialog {
    Q_OBJECT
public:
    TAboutWindow(const std::string& version, int language, QWidget* parent = nullptr);
    void SetLanguage(int language);
    void ButtonHelpClick();

    QLabel* LabelVersion;
    QPushButton* Button1;
    QPushButton* ButtonHelp;

private:
    void KeepTitleWhole();

    std::string version_;
};
