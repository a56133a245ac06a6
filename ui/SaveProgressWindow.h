#pragma once
// The window shown while a block or spectrum is written: a progress bar and a small
// looping animation, both driven by the saving routine.
#include <QDialog>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

// A looping picture of pages moving between two folders; its frames advance while active.
class TAnimate : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameCount = 26;

    explicit TAnimate(QWidget* parent = nullptr);
    bool Active() const { return timer_.isActive(); }
    void SetActive(bool active);
    int Frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    int frame_ = 0;
};

class TFormProgressSave : public QDialog {
    Q_OBJECT
public:
    explicit TFormProgressSave(QWidget* owner = nullptr);

    QProgressBar* ProgressBarSave;
    TAnimate* AnimateSave;
};

// Made with the main window as owner on first use; gone with it.
extern QPointer<TFormProgressSave> FormProgressSave;
