#pragma once
// The two pop-up sliders, made once at program start and reused by every caller: a vertical
// one with its value shown beside the thumb (fader, software-sync smoothing, burst rate) and
// a horizontal one that stays on top (trigger level, prehistory, delay, offsets, packet
// number). A caller reconfigures one, shows it, and hears of changes through its callbacks
// or its track bar's OnChange.
#include "quorvi/WinTypes.h"
#include "ui/controls/ControlEvents.h"
#include "ui/controls/TrackBar.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

// A vertical slider whose top is its maximum. Clicking elsewhere hides it and hands the
// activation on to the window clicked.
class TFormVerSlider : public QWidget {
    Q_OBJECT
public:
    explicit TFormVerSlider(QWidget* owner = nullptr);
    ~TFormVerSlider() override;

    // The value, Min at the bottom and Max at the top; the track bar's position is
    // Max - Value + Min.
    int Value = 0;
    int Min = 0;
    int Max = 100;
    // Called with the slider as sender after each change, and when it hides.
    TNotifyEvent OnChange;
    TNotifyEvent OnHide;

    QFrame* Bevel1;
    QFrame* Bevel2;
    TTrackBar* TrackBar;
    QLabel* ValueHint;

    // The limit in the field and in the track bar.
    void SetMin(int min);
    void SetMax(int max);
    // The track bar placed so that Value becomes value.
    void SetValue(int value);
    // Hides it if shown, forgets both callbacks, takes the range and value, moves to corner
    // (screen coordinates), takes the callbacks and shows; showing lifts it by its own
    // height, so that corner becomes its bottom-left.
    void Popup(QPoint corner, int min, int max, int value, TNotifyEvent onChange, TNotifyEvent onHide);

    void TrackBarChange(QObject* sender);
    void UpdateValueHint();
    // Losing activation to `activated` (null: to no window of the program).
    void WMActivate(bool active, QWidget* activated);
    void SetLanguage(int language);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormShow();
    void FormHide();

    QPoint placedAt_;  // the top-left corner the slider was shown at
};

// A horizontal slider that stays on top and hides itself once the cursor has been away from
// it at a tick of its 3-second timer; Esc hides it at once. The caller sets TrackBar1's
// range, position, tag and OnChange directly.
class THorSliderForm : public QWidget {
    Q_OBJECT
public:
    explicit THorSliderForm(QWidget* owner = nullptr);
    ~THorSliderForm() override;

    static constexpr UINT_PTR kAutoHideTimer = 1;
    static constexpr UINT kAutoHideMs = 3000;

    HWND Handle() const { return handle_; }

    QFrame* Bevel1;
    QFrame* Bevel2;
    TTrackBar* TrackBar1;
    // The auto-hide timer's id, 0 while none runs.
    UINT_PTR TimerId = 0;
    // The control that opened the slider last; a second click on it closes the slider.
    QPointer<QObject> Opener;
    // Where the cursor is, in screen coordinates; tests put their own in.
    std::function<QPoint()> CursorPosition;

    // Puts the slider just above the control, moved to its left when it would pass the
    // right edge of the screen.
    void MoveAbove(const QWidget* control);
    // (Re)starts the auto-hide timer; callers run it again after each change.
    void FormActivate();
    // Losing activation hides the slider; when the cursor is over the opener then, the click
    // that took the activation is remembered for TakeClosedByOpener.
    void FormDeactivate();
    // True, once, when a click on control has just taken the activation from the slider and
    // so closed it: that click must not open the slider again.
    bool TakeClosedByOpener(const QObject* control);
    void OnTimerReady();
    void TrackBar1KeyDown(int key);
    void SetLanguage(int language);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void KillAutoHideTimer();

    HWND handle_ = nullptr;
    QPointer<QObject> closedByOpener_;
    QElapsedTimer closedAt_;
};

extern TFormVerSlider* FormVerSlider;
extern THorSliderForm* HorSliderForm;

// Hides both sliders and forgets their callbacks: the window that set them is going away.
void DetachPopupSliders();

// Makes both pop-up sliders and keeps them in FormVerSlider and HorSliderForm for its own
// lifetime (program start makes one; so does a test that needs them).
class PopupSliderWindows {
public:
    PopupSliderWindows();
    ~PopupSliderWindows();
    PopupSliderWindows(const PopupSliderWindows&) = delete;
    PopupSliderWindows& operator=(const PopupSliderWindows&) = delete;

private:
    std::unique_ptr<TFormVerSlider> vertical_;
    std::unique_ptr<THorSliderForm> horizontal_;
};
