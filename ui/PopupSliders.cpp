/*
 * Implements two reusable pop-up slider windows and the object that creates them and publishes
 * them through the FormVerSlider and HorSliderForm globals. The vertical slider maps its inverted
 * track bar position to Value and shows that value in a label beside the thumb. It hides itself
 * when it loses activation and passes the activation on to the window clicked. The horizontal
 * slider stays on top and runs a 3-second auto-hide timer, which reaches it through event() as
 * WindowMessageEvent. It hides on Esc or on losing activation, and remembers whether that loss
 * came from a click on its opener. Callers get changes through callbacks, which DetachPopupSliders
 * clears.
 */
#include "ui/PopupSliders.h"

#include "engine/texts/LocalText.h"
#include "platform/qt/messages.h"
#include "platform/qt/window_handles.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

// Null until a PopupSliderWindows exists, and again after it is destroyed; DetachPopupSliders
// checks both for null.
TFormVerSlider* FormVerSlider = nullptr;
THorSliderForm* HorSliderForm = nullptr;

namespace {

// The key code TrackBar1KeyDown compares against; eventFilter translates Qt::Key_Escape into it.
constexpr int kEscKey = 27;

constexpr LocalText kVerticalHint{"Drag or use the arrow keys; click elsewhere to close",
                                  "Перетащите движок или нажимайте стрелки; щелчок вне движка закрывает его"};
constexpr LocalText kHorizontalHint{
    "Drag or use the arrow keys; Esc closes, and it closes by itself a few seconds after the mouse has left it",
    "Перетащите движок или нажимайте стрелки; Esc закрывает, а через несколько секунд после ухода мыши он "
    "закрывается сам"};

// The vertical track bar with the thumb rectangle the value hint is placed by.
class VerticalTrackBar : public TTrackBar {
public:
    explicit VerticalTrackBar(QWidget* parent) : TTrackBar(parent) { }

    // The style is asked where it draws the handle, in track bar coordinates, so the hint follows
    // the thumb under any style.
    QRect ThumbRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
};

// A panel frame drawn at the window's edge; it ignores the mouse, so clicks pass through it to
// whatever lies below.
QFrame* Bevel(QWidget* parent, QFrame::Shadow shadow)
{
    auto* bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::Panel | shadow);
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bevel;
}

}  // namespace

// ===== Vertical slider =====

TFormVerSlider::TFormVerSlider(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    Bevel1 = Bevel(this, QFrame::Raised);
    Bevel2 = Bevel(this, QFrame::Sunken);

    auto* bar = new VerticalTrackBar(this);
    bar->setOrientation(Qt::Vertical);
    // The top of the bar is its minimum position, as Value = Max - Position + Min expects;
    // the arrow keys and the wheel move the thumb the way they point.
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(true);
    bar->setTickPosition(QSlider::TicksRight);
    bar->setGeometry(8, 8, 30, 80);
    bar->SetMin(0);
    bar->SetMax(100);
    bar->SetPosition(100);
    bar->OnChange = [this](QObject* sender) { TrackBarChange(sender); };
    TrackBar = bar;

    // The bar's left offset serves as the margin on every side. With the bar at (8,8) and 30x80,
    // the window becomes 46x96 and the inner bevel 38x88 at (4,4).
    const int margin = TrackBar->x();
    resize(TrackBar->width() + 2 * margin, TrackBar->height() + 2 * margin);
    Bevel1->setGeometry(rect());
    Bevel2->setGeometry(4, 4, width() - 8, height() - 8);

    // The hint is a separate tool-tip window, so it is placed in screen coordinates.
    ValueHint = new QLabel(this, Qt::ToolTip);
    ValueHint->setBackgroundRole(QPalette::ToolTipBase);
    ValueHint->setForegroundRole(QPalette::ToolTipText);
    ValueHint->setAutoFillBackground(true);
    ValueHint->setAlignment(Qt::AlignCenter);
    SetLanguage(0);
}

TFormVerSlider::~TFormVerSlider()
{
    OnChange = nullptr;
    OnHide = nullptr;
}

void TFormVerSlider::SetLanguage(int language)
{
    TrackBar->setToolTip(QText(kVerticalHint, language));
}

void TFormVerSlider::SetMin(int min)
{
    Min = min;
    TrackBar->SetMin(min);
}

void TFormVerSlider::SetMax(int max)
{
    Max = max;
    TrackBar->SetMax(max);
}

void TFormVerSlider::SetValue(int value)
{
    // Example: with Min 0 and Max 100, value 30 gives position 70, and value 150 is clamped to
    // 100, giving position 0, the top. std::max keeps clamp's upper bound from falling below Min.
    TrackBar->SetPosition(Max - std::clamp(value, Min, std::max(Min, Max)) + Min);
    // A range change that left the position where it was moved the value all the same.
    Value = TrackBar->Max() - TrackBar->Position() + TrackBar->Min();
}

void TFormVerSlider::Popup(QPoint corner, int min, int max, int value, TNotifyEvent onChange, TNotifyEvent onHide)
{
    // Hiding first makes show() run showEvent again, so the slider and the hint are placed anew.
    // This hide still reports OnHide to the previous caller.
    if (isVisible())
        hide();
    // The callbacks are cleared before the range and value change, so no caller hears of this
    // set-up; the new ones are attached just before show.
    OnChange = nullptr;
    OnHide = nullptr;
    SetMin(min);
    // A max below min collapses the range: min 10 and max 5 give 10..10.
    SetMax(std::max(min, max));
    SetValue(value);
    move(corner);
    OnChange = std::move(onChange);
    OnHide = std::move(onHide);
    show();
}

void TFormVerSlider::TrackBarChange(QObject*)
{
    // Example: Min 0, Max 100, position 70 gives Value 30.
    Value = TrackBar->Max() - TrackBar->Position() + TrackBar->Min();
    UpdateValueHint();
    FireEvent(OnChange, this);
}

void TFormVerSlider::UpdateValueHint()
{
    // The hint appears only while the slider is shown; FormShow calls this again once it is.
    if (!ValueHint || !isVisible())
        return;
    const QString text = QString::number(Value);
    const QFontMetrics metrics(ValueHint->font());
    // The extra "W" pads the label by one wide character.
    const int w = metrics.horizontalAdvance(text + "W");
    const int h = metrics.height();
    // From where the slider was put: while a window manager takes a new window in, the
    // position Qt reports for it may pass through the manager's frame coordinates.
    const QRect thumb = static_cast<VerticalTrackBar*>(TrackBar)->ThumbRect();
    // Thumb centre in screen coordinates: thumb top 30, height 10, bar y 8 and placedAt_ y 500
    // give 30+5+8+500-1 = 542, and the label is centred on that line.
    const int y = thumb.top() + thumb.height() / 2 + TrackBar->y() + placedAt_.y() - 1;
    const int x = placedAt_.x() + width() + 1;
    ValueHint->setText(text);
    ValueHint->setGeometry(x, y - h / 2, w, h);
    ValueHint->show();
}

void TFormVerSlider::FormShow()
{
    // The caller put the bottom-left corner where it wants it.
    placedAt_ = QPoint(x(), y() - height());
    // Example: Popup at (100,600) with a height of 96 gives a top-left of (100,504).
    move(placedAt_);
    // Ticks split the range into about eight steps; the +1 keeps the step at least 1. A range of
    // 0..100 gives a step of 13.
    TrackBar->SetFrequency((Max - Min) / 8 + 1);
    UpdateValueHint();
}

void TFormVerSlider::FormHide()
{
    // The hint is its own window, so it is hidden here explicitly.
    ValueHint->hide();
    FireEvent(OnHide, this);
}

void TFormVerSlider::WMActivate(bool active, QWidget* activated)
{
    if (active)
        return;
    hide();
    // The click that left the slider also activates the window it went to.
    if (activated && activated != this) {
        // QPointer makes the queued call do nothing if the target window is destroyed first.
        // Queuing lets the current activation change finish before the target is activated.
        QPointer<QWidget> target = activated;
        QMetaObject::invokeMethod(
            target,
            [target] {
                if (target)
                    target->activateWindow();
            },
            Qt::QueuedConnection);
    }
}

void TFormVerSlider::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
    // Activated on showing so that a later loss of activation, through changeEvent, hides it.
    activateWindow();
}

void TFormVerSlider::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

void TFormVerSlider::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // QApplication::activeWindow() is null when the activation left the program.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        WMActivate(false, QApplication::activeWindow());
}

// ===== Horizontal slider =====

THorSliderForm::THorSliderForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The handle on which the auto-hide timer is set and killed; the destructor unregisters it.
    handle_ = RegisterWindow(this);
    CursorPosition = [] { return QCursor::pos(); };
    // Outer bevel 265x53, inner bevel inset by 4 on each side to 257x45, and track bar 250x37
    // inside it.
    resize(265, 53);
    Bevel1 = Bevel(this, QFrame::Raised);
    Bevel1->setGeometry(0, 0, 265, 53);
    Bevel2 = Bevel(this, QFrame::Sunken);
    Bevel2->setGeometry(4, 4, 257, 45);
    TrackBar1 = new TTrackBar(this);
    TrackBar1->setGeometry(7, 8, 250, 37);
    TrackBar1->SetFrequency(1);
    TrackBar1->SetPosition(0);
    TrackBar1->setTickPosition(QSlider::NoTicks);
    // The filter sees Esc before the track bar does.
    TrackBar1->installEventFilter(this);
    SetLanguage(0);
}

THorSliderForm::~THorSliderForm()
{
    TrackBar1->OnChange = nullptr;
    // The timer is killed while handle_ is still registered, since KillTimer uses it.
    KillAutoHideTimer();
    UnregisterWindow(handle_);
}

void THorSliderForm::SetLanguage(int language)
{
    TrackBar1->setToolTip(QText(kHorizontalHint, language));
}

void THorSliderForm::MoveAbove(const QWidget* control)
{
    const int width = Bevel1->width();
    QPoint corner = control->mapToGlobal(QPoint(0, -Bevel1->height()));
    const QScreen* screen = QGuiApplication::screenAt(corner);
    if (!screen)
        screen = control->screen();
    if (screen && corner.x() + width > screen->geometry().right() + 1)
        corner.rx() -= width;
    move(corner);
}

void THorSliderForm::KillAutoHideTimer()
{
    // Id 0 means no timer, so KillTimer is skipped.
    if (TimerId)
        KillTimer(handle_, TimerId);
    TimerId = 0;
}

void THorSliderForm::FormActivate()
{
    resize(Bevel1->size());
    KillAutoHideTimer();
    // Each activation restarts the full 3000 ms count.
    TimerId = SetTimer(handle_, kAutoHideTimer, kAutoHideMs);
}

void THorSliderForm::FormDeactivate()
{
    KillAutoHideTimer();
    // Without an opener, or when it is not a widget or is gone, nothing is remembered.
    const auto* opener = qobject_cast<const QWidget*>(Opener.data());
    // A cursor over the opener at the moment of deactivation means the deactivating press landed
    // on the opener.
    if (opener && opener->rect().contains(opener->mapFromGlobal(CursorPosition()))) {
        closedByOpener_ = Opener;
        closedAt_.start();
    }
    hide();
}

bool THorSliderForm::TakeClosedByOpener(const QObject* control)
{
    // The window manager moves the activation on the press; the click follows on the release.
    constexpr qint64 kClickMs = 1000;
    // Example: a press 400 ms ago on the same control gives true; 1200 ms gives false.
    const bool closed = control && closedByOpener_ == control && closedAt_.isValid() && closedAt_.elapsed() < kClickMs;
    // Cleared whatever the result, so a single closing press counts only once.
    closedByOpener_ = nullptr;
    return closed;
}

void THorSliderForm::OnTimerReady()
{
    if (isVisible()) {
        const QRect area(pos(), size());
        // With the cursor over the slider it stays, and the timer keeps running to check again at
        // the next tick.
        if (area.contains(CursorPosition()))
            return;
        hide();
        // A drag still grabbing the mouse is released, so the hidden window no longer captures it.
        if (QWidget* grabber = QWidget::mouseGrabber(); grabber && grabber->window() == this)
            grabber->releaseMouse();
    }
    KillAutoHideTimer();
}

void THorSliderForm::TrackBar1KeyDown(int key)
{
    if (key != kEscKey)
        return;
    KillAutoHideTimer();
    hide();
}

bool THorSliderForm::event(QEvent* event)
{
    if (event->type() == WindowMessageEvent::EventType()) {
        const auto* message = static_cast<WindowMessageEvent*>(event);
        if (message->message == WM_TIMER && message->wParam == kAutoHideTimer)
            OnTimerReady();
        // Every WindowMessageEvent is consumed here, whether or not it is this timer's tick.
        return true;
    }
    return QWidget::event(event);
}

bool THorSliderForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TrackBar1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        TrackBar1KeyDown(kEscKey);
        // Esc is consumed, so the track bar never acts on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void THorSliderForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A remembered closing from an earlier showing must not suppress a click after this one.
    closedByOpener_ = nullptr;
    // The window manager may not activate a window that stays on top; the timer runs from
    // the showing either way.
    FormActivate();
    activateWindow();
    // Focus on the track bar lets the arrow keys and Esc work at once.
    TrackBar1->setFocus();
}

void THorSliderForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Stops the timer on every way of hiding, not just through OnTimerReady or Esc.
    KillAutoHideTimer();
}

void THorSliderForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    // Regaining activation restarts the count; losing it hides the slider.
    if (isActiveWindow())
        FormActivate();
    else
        FormDeactivate();
}

// ===== The two windows of the program =====

void DetachPopupSliders()
{
    if (FormVerSlider) {
        FormVerSlider->OnChange = nullptr;
        FormVerSlider->OnHide = nullptr;
        FormVerSlider->hide();
    }
    if (HorSliderForm) {
        // Only the track bar carries a caller's callback on the horizontal slider.
        HorSliderForm->TrackBar1->OnChange = nullptr;
        HorSliderForm->hide();
    }
}

// Made without an owner, so both are top-level windows of their own.
PopupSliderWindows::PopupSliderWindows()
    : vertical_(std::make_unique<TFormVerSlider>()), horizontal_(std::make_unique<THorSliderForm>())
{
    FormVerSlider = vertical_.get();
    HorSliderForm = horizontal_.get();
}

PopupSliderWindows::~PopupSliderWindows()
{
    // A later PopupSliderWindows may have replaced the globals; only pointers to this object's own
    // windows are cleared.
    if (FormVerSlider == vertical_.get())
        FormVerSlider = nullptr;
    if (HorSliderForm == horizontal_.get())
        HorSliderForm = nullptr;
}
