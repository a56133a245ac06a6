#pragma once
// The window shown while a block or spectrum is written, or a large data file read: a progress
// bar and a small looping animation, both driven by the routine at work, and a Cancel button
// for work that may be given up.
#include <QDialog>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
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
    QPushButton* ButtonCancel;  // hidden unless the work may be given up
    bool CancelPressed = false;
};

// Made with the main window as owner on first use; gone with it.
extern QPointer<TFormProgressSave> FormProgressSave;
TFormProgressSave& ProgressWindowOf(QWidget* owner);

// The progress window shown for the life of the object. A cancellable one shows its Cancel
// button, takes the program's input alone (modal) and keeps it answering: Cancelled() handles
// what is waiting and tells whether the user gave the work up.
class ProgressShown {
public:
    // A null cancelCaption shows no Cancel button.
    ProgressShown(TFormProgressSave& window, const QString& caption, int maximum,
                  const QString& cancelCaption = QString());
    ~ProgressShown() { End(); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

    void End();
    void SetMaximum(int maximum);
    void Step();
    bool Cancelled();

private:
    TFormProgressSave& window_;
};
