/*
 * One progress dialog, made on first use and shared, serves every task that asks for it;
 * ProgressShown sets it up for one task, steps its bar and hides it in End. While it is active,
 * its TAnimate slides a white sheet between two folders on a timer. Cancelled pumps pending events
 * so that a working loop which polls it sees a click on Cancel or a press of Escape.
 */
#include "ui/SaveProgressWindow.h"

#include <QCoreApplication>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

QPointer<TFormProgressSave> FormProgressSave;

// The owner matters only when the window is first made; later calls return the existing window
// whatever owner they pass.
TFormProgressSave& ProgressWindowOf(QWidget* owner)
{
    if (!FormProgressSave)
        FormProgressSave = new TFormProgressSave(owner);
    return *FormProgressSave;
}

TAnimate::TAnimate(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(272, 60);
    timer_.setInterval(60);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // frame_ cycles through 0 to FrameCount - 1, wrapping back to 0.
        frame_ = (frame_ + 1) % FrameCount;
        update();
    });
}

void TAnimate::SetActive(bool active)
{
    if (active)
        timer_.start();
    else
        timer_.stop();
}

void TAnimate::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int folder = 40;
    const int top = (height() - folder) / 2;
    const QRect from(8, top, folder, folder);
    const QRect to(width() - folder - 8, top, folder, folder);
    painter.setBrush(QColor(0xF0, 0xD0, 0x60));
    painter.drawRect(from);
    painter.drawRect(to);
    const int travel = to.left() - from.right();
    // For a width of 300, from.right() is 47 and to.left() is 252, so travel is 205. The sheet's
    // left edge then runs from 39 at frame 0 to 244 at the last frame.
    const int x = from.right() + travel * frame_ / (FrameCount - 1) - 8;
    painter.setBrush(Qt::white);
    painter.drawRect(x, top - 6, 16, 20);
}

TFormProgressSave::TFormProgressSave(QWidget* owner) : QDialog(owner)
{
    setObjectName("FormProgressSave");
    setWindowTitle("Saving...");
    resize(337, 135);
    AnimateSave = new TAnimate(this);
    ProgressBarSave = new QProgressBar(this);
    ProgressBarSave->setRange(0, 100);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AnimateSave);
    layout->addWidget(ProgressBarSave);
    layout->addWidget(ButtonCancel, 0, Qt::AlignRight);
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { CancelPressed = true; });
    // Escape or the title bar's close button give the work up too, when it may be.
    connect(this, &QDialog::rejected, this, [this] { CancelPressed = !ButtonCancel->isHidden(); });
}

ProgressShown::ProgressShown(TFormProgressSave& window, const QString& caption, int maximum,
                             const QString& cancelCaption)
    : window_(window)
{
    window_.setWindowTitle(caption);
    // A negative maximum becomes 0, and a range of 0 to 0 makes QProgressBar show a busy
    // indicator.
    window_.ProgressBarSave->setRange(0, std::max(maximum, 0));
    window_.ProgressBarSave->setValue(0);
    // Cleared here so that a cancel from the previous task does not end this one.
    window_.CancelPressed = false;
    window_.ButtonCancel->setText(cancelCaption);
    window_.ButtonCancel->setToolTip(cancelCaption);
    window_.ButtonCancel->setVisible(!cancelCaption.isNull());
    // Without a cancel caption the button stays hidden and the window is non-modal. With one, the
    // window blocks the other windows while the task runs.
    window_.setWindowModality(cancelCaption.isNull() ? Qt::NonModal : Qt::ApplicationModal);
    window_.AnimateSave->SetActive(true);
    window_.show();
}

void ProgressShown::End()
{
    // Modality goes back to non-modal so that the shared window starts each task in the same
    // state.
    window_.AnimateSave->SetActive(false);
    window_.hide();
    window_.ButtonCancel->hide();
    window_.setWindowModality(Qt::NonModal);
}

void ProgressShown::SetMaximum(int maximum)
{
    window_.ProgressBarSave->setMaximum(std::max(maximum, 0));
}

void ProgressShown::Step()
{
    window_.ProgressBarSave->setValue(window_.ProgressBarSave->value() + 1);
}

bool ProgressShown::Cancelled()
{
    // Without this call, a loop that never returns to the event loop would never receive the
    // click, and CancelPressed would stay false.
    QCoreApplication::processEvents();
    return window_.CancelPressed;
}
