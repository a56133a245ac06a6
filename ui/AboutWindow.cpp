#include "ui/AboutWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HelpUrlOpener& CurrentHelpUrlOpener()
{
    static HelpUrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QUrl HelpFileUrl()
{
    return QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).filePath("Quorvi.html"));
}

bool OpenHelp()
{
    return CurrentHelpUrlOpener()(HelpFileUrl());
}

TAboutWindow::TAboutWindow(const std::string& version, int language, QWidget* parent)
    : QDialog(parent), version_(version)
{
    setObjectName("AboutWindow");
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel("<b>Quorvi</b>", this);
    layout->addWidget(name);
    LabelVersion = new QLabel(this);
    layout->addWidget(LabelVersion);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(this);
    Button1->setDefault(true);
    ButtonHelp = new QPushButton("Help", this);
    buttons->addWidget(Button1);
    buttons->addWidget(ButtonHelp);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    SetLanguage(language);
}

void TAboutWindow::SetLanguage(int language)
{
    const bool russian = language == 1;
    const QString version = QString::fromStdString(version_);
    setWindowTitle(russian ? QString::fromUtf8("О программе Quorvi") : QString("About Quorvi"));
    KeepTitleWhole();
    LabelVersion->setText((russian ? QString::fromUtf8("Версия ") : QString("Version ")) + version);
    Button1->setText(russian ? QString::fromUtf8("Закрыть") : QString("Close"));
}

void TAboutWindow::KeepTitleWhole()
{
    // The window manager draws the title in its own, often bold, font beside its buttons; a
    // box as narrow as its few lines would cut the title.
    constexpr int kTitleBarButtons = 120;
    QFont titleFont = font();
    titleFont.setBold(true);
    setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarButtons);
}

void TAboutWindow::ButtonHelpClick()
{
    OpenHelp();
}
