// The board-initialisation notice, the hot-plug window and the warning window.
#include "ui/NoticeWindows.h"

#include "engine/texts/LocalText.h"
#include "ui/QtText.h"
#include "ui/RaisedText.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The gauge counts these steps on Timer1's 100 ms ticks, so it fills and closes the window after
// about one second.
constexpr int kProgressSteps = 10;

constexpr LocalText kHotPlugCaption{"HotPlug Info", "Подключение внешнего устройства"};
constexpr LocalText kWarningCaption{"Warning", "Внимание"};

// One raised line of the notice, in the grid's given row.
void PlaceRaised(QWidget* parent, QGridLayout* grid, int row, QLabel* text, QLabel* shadow)
{
    // The shadow is parented and added first and the text second, into the same grid cell, so the
    // text lies on top. Translucent backgrounds let the shadow show beneath it.
    for (QLabel* label : {shadow, text}) {
        label->setParent(parent);
        label->setFixedWidth(300);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        grid->addWidget(label, row, 0, Qt::AlignHCenter);
    }
    ShadeRaisedText(text, shadow);
}

}  // namespace

TBoardLoadScreenForm::TBoardLoadScreenForm(QWidget* owner) : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName("BoardLoadScreenForm");
    setFixedSize(454, 66);
    // An outer raised frame holds a sunken inner frame, which holds the message.
    auto* outer = new QFrame(this);
    outer->setObjectName("Panel1");
    outer->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* inner = new QFrame(outer);
    inner->setObjectName("Panel2");
    inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LabelSetupMessage = new QLabel(
        QString::fromUtf8("Инициализация платы может занять некоторе время. Пожалуйста, подождите..."), inner);
    LabelSetupMessage->setAlignment(Qt::AlignCenter);
    LabelSetupMessage->setWordWrap(true);
    (new QVBoxLayout(inner))->addWidget(LabelSetupMessage);
    (new QVBoxLayout(outer))->addWidget(inner);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outer);
}

TFormHotPlug::TFormHotPlug(QWidget* owner) : QDialog(owner)
{
    setObjectName("FormHotPlug");
    setWindowTitle(QText(kHotPlugCaption, 0));
    resize(351, 169);
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel;
    Label2 = new QLabel;
    Label3 = new QLabel;
    Label4 = new QLabel;
    PlaceRaised(this, grid, 0, Label1, Label2);
    // The arguments are given as text then shadow: Label4 is the lower text and Label3 its shadow,
    // matching the header.
    PlaceRaised(this, grid, 1, Label4, Label3);
    CGauge1 = new QProgressBar(this);
    CGauge1->setRange(0, kProgressSteps);
    CGauge1->setTextVisible(false);
    // The gauge stays hidden until StartProgress.
    CGauge1->hide();
    grid->addWidget(CGauge1, 2, 0);
    Button1 = new QPushButton("Ok", this);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(Button1, 3, 0, Qt::AlignHCenter);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TFormHotPlug::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(500);
    // Timer2 is only connected here; nothing in this file starts it.
    connect(Timer2, &QTimer::timeout, this, &TFormHotPlug::Timer2Timer);
}

void TFormHotPlug::SetLanguage(int language)
{
    setWindowTitle(QText(kHotPlugCaption, language));
}

void TFormHotPlug::SetUpperText(const QString& text)
{
    // The shadow gets the same text, so the raised effect lines up.
    for (QLabel* label : {Label1, Label2}) {
        label->setText(text);
        label->setVisible(true);
    }
}

void TFormHotPlug::SetLowerText(const QString& text)
{
    for (QLabel* label : {Label3, Label4}) {
        label->setText(text);
        label->setVisible(true);
    }
}

void TFormHotPlug::ClearTexts()
{
    for (QLabel* label : {Label1, Label2, Label3, Label4}) {
        // Each label is made visible again, so a label hidden by Timer2's blinking does not stay
        // hidden.
        label->clear();
        label->setVisible(true);
    }
}

void TFormHotPlug::StartProgress()
{
    // The step and gauge are reset before the timer starts, so a restart always fills from zero.
    ProgressStep = 0;
    CGauge1->setValue(0);
    CGauge1->show();
    Timer1->start();
}

void TFormHotPlug::StopProgress()
{
    Timer1->stop();
    CGauge1->hide();
}

void TFormHotPlug::Timer1Timer()
{
    ++ProgressStep;
    // Ticks 1 to 9 move the gauge to 1 through 9; tick 10 sets the result, hides the gauge, stops
    // the timer and closes the window if it is shown.
    if (ProgressStep >= kProgressSteps) {
        setResult(QDialog::Accepted);
        CGauge1->hide();
        Timer1->stop();
        if (isVisible())
            done(QDialog::Accepted);
        return;
    }
    CGauge1->setValue(ProgressStep);
}

void TFormHotPlug::Timer2Timer()
{
    // The text and its shadow are toggled together, so the upper line blinks as one.
    for (QLabel* label : {Label1, Label2})
        label->setVisible(!label->isVisible());
}

void TFormHotPlug::hideEvent(QHideEvent* event)
{
    // Any hide, whether by Ok, by closing or by the gauge finishing, stops Timer1, so the gauge
    // does not keep ticking while the window is hidden.
    FormHide();
    QDialog::hideEvent(event);
}

void TFormHotPlug::FormHide()
{
    StopProgress();
}

TWarningWindowForm::TWarningWindowForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("WarningWindowForm");
    setWindowTitle(QText(kWarningCaption, 0));
    resize(332, 97);
    PaintBox1 = new QLabel(this);
    PaintBox1->setFixedSize(46, 46);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // When the style has no warning icon, the label is left empty but keeps its size.
    if (!icon.isNull())
        PaintBox1->setPixmap(icon.pixmap(32, 32));
    PaintBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The warnings break their own lines; a wrapped label would leave the window at its built
    // height and cut the last lines off.
    Label1 = new QLabel(this);
    Button1 = new QPushButton("Ok", this);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(PaintBox1);
    // The stretch of 1 gives the message all the width the icon does not use.
    row->addWidget(Label1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
}

void TWarningWindowForm::SetLanguage(int language)
{
    setWindowTitle(QText(kWarningCaption, language));
}
