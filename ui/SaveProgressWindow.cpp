#include "ui/SaveProgressWindow.h"

#include <QPainter>
#include <QVBoxLayout>

QPointer<TFormProgressSave> FormProgressSave;

TAnimate::TAnimate(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(272, 60);
    timer_.setInterval(60);
    connect(&timer_, &QTimer::timeout, this, [this] {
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
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AnimateSave);
    layout->addWidget(ProgressBarSave);
}
