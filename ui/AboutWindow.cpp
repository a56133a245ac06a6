/*
 * Builds the About box and routes every request for help through one replaceable opener. The
 * dialog lays out two pictures around the program's raised name, the version, the maker and a
 * link, then a line, the board's text and two buttons. SetLanguage writes every text from
 * LanguageTexts and reads the version and board text anew from the referenced WindowSettings, so
 * it is called once in the constructor and again on each language change. The help button and the
 * link both go through ButtonHelpClick to OnHelpClicked, while ShowHelp opens HelpFileUrl through
 * CurrentHelpUrlOpener and falls back to a message giving the file's path.
 */
#include "ui/AboutWindow.h"

#include "engine/session/SessionView.h"
#include "engine/state/WindowSettings.h"
#include "platform/qt/dialogs.h"
#include "ui/ProgramIcons.h"
#include "ui/QtText.h"
#include "ui/RaisedText.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// QPointer turns null by itself when the dialog is destroyed.
QPointer<TAboutWindow> AboutWindow;

namespace {

constexpr int kPictureSide = 32;
constexpr LocalText kVersion{"Version ", "Версия "};
constexpr LocalText kDevice{"Device:\n", "Устройство:\n"};
// %1 the help file.
constexpr LocalText kNoHelpViewer{
    "No program is set up here to show web pages.\nThe help is the file\n%1",
    "Здесь не настроена программа для просмотра веб-страниц.\nСправка находится в файле\n%1"};

QLabel* Picture(const char* name, QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setFixedSize(kPictureSide, kPictureSide);
    picture->setPixmap(ProgramIcon(name).pixmap(kPictureSide, kPictureSide));
    return picture;
}

// The program name, raised.
QWidget* RaisedName(QWidget* parent, QLabel*& text, QLabel*& shadow)
{
    // Both labels share grid cell 0 0 so they lie on top of each other; the shadow is added first,
    // so the text is drawn over it.
    auto* name = new QWidget(parent);
    auto* stack = new QGridLayout(name);
    stack->setContentsMargins(0, 0, 0, 0);
    shadow = new QLabel(QString::fromStdString(AppTitle), name);
    text = new QLabel(QString::fromStdString(AppTitle), name);
    for (QLabel* label : {shadow, text}) {
        QFont font = label->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.6);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        stack->addWidget(label, 0, 0);
    }
    ShadeRaisedText(text, shadow);
    return name;
}

}  // namespace

HelpUrlOpener& CurrentHelpUrlOpener()
{
    // A single static opener; the returned reference lets callers swap it, and the default reports
    // whether the desktop could open the URL.
    static HelpUrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

QUrl HelpFileUrl()
{
    // The help file is looked for in the directory of the running executable, not the current one.
    return QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).filePath("Quorvi.html"));
}

bool OpenHelp()
{
    return CurrentHelpUrlOpener()(HelpFileUrl());
}

void ShowHelp(int language, HWND owner)
{
    if (OpenHelp())
        return;
    // Shown only when the opener fails; the message gives the help file's local path.
    const QString text = QText(kNoHelpViewer, language).arg(HelpFileUrl().toLocalFile());
    MessageBox(owner, text.toStdString(), AppTitle, MB_OK | MB_ICONINFORMATION);
}

TAboutWindow::TAboutWindow(const WindowSettings& program, QWidget* owner) : QDialog(owner), program_(program)
{
    setObjectName("AboutWindow");
    Image1 = Picture("about-program", this);
    Image2 = Picture("about-board", this);
    QWidget* name = RaisedName(this, Label1, Label2);
    LabelVersion = new QLabel(this);
    LabelVersion->setAlignment(Qt::AlignCenter);
    LabelMaker = new QLabel(this);
    LabelMaker->setAlignment(Qt::AlignCenter);
    // Activating the link calls ButtonHelpClick rather than opening the href, so it behaves
    // exactly like the help button.
    LabelAddress = new QLabel(QString("<a href=\"%1\">Quorvi.html</a>").arg(HelpFileUrl().toString()), this);
    LabelAddress->setAlignment(Qt::AlignCenter);
    LabelAddress->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(LabelAddress, &QLabel::linkActivated, this, [this] { ButtonHelpClick(); });
    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    LabelDeviceInfo = new QLabel(this);
    LabelDeviceInfo->setWordWrap(true);
    LabelDeviceInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelDeviceInfo->setMinimumSize(361, 75);
    LabelDeviceInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Button1 = new QPushButton(this);
    Button1->setDefault(true);
    ButtonHelp = new QPushButton(this);

    auto* head = new QHBoxLayout;
    head->addWidget(Image1, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->addWidget(name);
    titles->addWidget(LabelVersion);
    titles->addWidget(LabelMaker);
    titles->addWidget(LabelAddress);
    head->addLayout(titles, 1);
    head->addWidget(Image2, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(Bevel1);
    layout->addWidget(LabelDeviceInfo);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    // Must come after every label and button exists, since it writes all their texts; language 0
    // gives the English texts.
    SetLanguage(0);
}

std::vector<ControlText> TAboutWindow::LanguageTexts()
{
    return {
        {this, {"About Quorvi", "О программе Quorvi"}},
        {LabelMaker,
         {"Multi-channel oscilloscope and spectrum analyser\n\u00A9 The Quorvi developers",
          "Многоканальный осциллограф и анализатор спектра\n\u00A9 Разработчики Quorvi"}},
        {Button1, {"Close", "Закрыть"}},
        {Button1, {"Closes this box", "Закрывает это окно"}, TextPart::ToolTip},
        {ButtonHelp, {"Help", "Справка"}},
        {ButtonHelp, {"Opens the program's help page", "Открывает страницу справки программы"}, TextPart::ToolTip},
    };
}

void TAboutWindow::SetLanguage(int language)
{
    for (const ControlText& text : LanguageTexts())
        ApplyControlText(text, language);
    // Reading program_ here, not in the constructor, lets a later SetLanguage show a changed
    // version or board caption.
    LabelVersion->setText(QText(kVersion, language) + QString::fromStdString(program_.VersionText));
    LabelDeviceInfo->setText(QText(kDevice, language) + QString::fromStdString(program_.BoardCaption));
    KeepTitleWhole();
}

void TAboutWindow::KeepTitleWhole()
{
    // The window manager draws the title in its own, often bold, font beside its buttons; a
    // box as narrow as its few lines would cut the title.
    constexpr int kTitleBarButtons = 120;
    QFont titleFont = font();
    titleFont.setBold(true);
    // The bold title's width plus 120 for the title bar buttons; a title 150 pixels wide gives a
    // minimum width of 270.
    setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarButtons);
}

void TAboutWindow::ButtonHelpClick()
{
    // Does nothing when no handler is set.
    if (OnHelpClicked)
        OnHelpClicked();
}
