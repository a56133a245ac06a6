// The function keys, which work wherever the focus is in the program's windows, and the
// system menu's "About" item.
#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/MainWindowTexts.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

namespace {

constexpr WPARAM kAboutCommand = 911;
constexpr int kMaxFpsAveraging = 100;

// True when the window is one of the main window's own windows (settings, parameters,
// markers...), not the main window itself.
bool IsToolWindowOf(const QWidget* window, const TMainWindowForm* form)
{
    for (const QWidget* owner = window->parentWidget(); owner; owner = owner->parentWidget())
        if (owner == form)
            return true;
    return false;
}

// Watches the key presses of the whole application for the main window, and hands the status
// tips of its other windows to the main window, whose status bar shows them while hints are on.
class ShortCutFilter : public QObject {
public:
    explicit ShortCutFilter(TMainWindowForm* form) : QObject(form), form_(form) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || MainWindowForm != form_)
            return false;
        if (event->type() == QEvent::StatusTip)
            return ForwardStatusTip(static_cast<QWidget*>(watched), event);
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        return form_->FormShortCut(key->key());
    }

private:
    // A status tip travels up to its window; there it goes on to the main window.
    bool ForwardStatusTip(QWidget* widget, QEvent* event)
    {
        if (!widget->isWindow() || !IsToolWindowOf(widget, form_))
            return false;
        QCoreApplication::sendEvent(form_, event);
        return true;
    }

    TMainWindowForm* form_;
};

}  // namespace

void TMainWindowForm::InstallShortCuts()
{
    qApp->installEventFilter(new ShortCutFilter(this));
}

bool TMainWindowForm::FormShortCut(int key)
{
    switch (key) {
    case Qt::Key_F5:
    case Qt::Key_F9: session_.ToggleRun(); return true;
    case Qt::Key_F8:
        StatusAutoHint = State.ShowFrameRate ? 1 : 0;
        if (!StatusAutoHint) {
            StatusBar1->clearMessage();
            StatusBar1->SetPanelText(1, QString());
        }
        State.ShowFrameRate = State.ShowFrameRate ? 0 : 1;
        if (State.ShowFrameRate)
            session_.RestartFrameRate();
        return true;
    case Qt::Key_F11:
        if (State.ShowFrameRate && State.FpsAveraging > 1)
            --State.FpsAveraging;
        return true;
    case Qt::Key_F12:
        if (State.ShowFrameRate && State.FpsAveraging < kMaxFpsAveraging)
            ++State.FpsAveraging;
        return true;
    case Qt::Key_F7:
        State.ShowSpectralParams = State.ShowSpectralParams ? 0 : 1;
        session_.ParametersChanged();
        return true;
    case Qt::Key_F2: ShowAboutWindow(); return true;
    case Qt::Key_F1: ButtonHelpClick(nullptr); return true;
    default: return false;
    }
}

void TMainWindowForm::ShowAboutWindow()
{
    if (!AboutWindow) {
        AboutWindow = new TAboutWindow(State, this);
        AboutWindow->OnHelpClicked = [this] { ButtonHelpClick(nullptr); };
    }
    AboutWindow->SetLanguage(State.Language);
    ShowModal(*AboutWindow);
}

// The window manager's menu of the window cannot take an item here; the menu of the tool
// bars, which the window itself offers, carries the "About" item in its place.
QMenu* TMainWindowForm::createPopupMenu()
{
    QMenu* menu = QMainWindow::createPopupMenu();
    if (!menu)
        menu = new QMenu(this);
    menu->addSeparator();
    QAction* about = menu->addAction(QText(AboutMenuItem, State.Language));
    connect(about, &QAction::triggered, this, [this] { SendMessage(Handle(), WM_SYSCOMMAND, kAboutCommand, 0); });
    return menu;
}

void TMainWindowForm::ButtonHelpClick(QObject*)
{
    ShowHelp(State.Language, Handle());
}

void TMainWindowForm::WMSysCommand(TMessage& message)
{
    if (message.WParam == kAboutCommand) {
        ShowAboutWindow();
        message.Result = 0;
    }
}

COLORREF TMainWindowForm::ContrastTextColor(COLORREF colour)
{
    const unsigned r = colour & 0xFF;
    const unsigned g = (colour >> 8) & 0xFF;
    const unsigned b = (colour >> 16) & 0xFF;
    const unsigned luma = (r * 9798 + g * 19253 + b * 3736) >> 15;
    return luma > 127 ? 0x000000 : 0xFFFFFF;
}

bool TMainWindowForm::CopyImageListBitmap(const std::vector<QPixmap>& source, int sourceIndex,
                                          std::vector<QPixmap>& target, int targetIndex)
{
    if (sourceIndex < 0 || sourceIndex >= static_cast<int>(source.size()) || targetIndex < 0
        || targetIndex >= static_cast<int>(target.size()) || source[sourceIndex].isNull())
        return false;
    QImage picture = source[sourceIndex].toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    QPixmap copy = QPixmap::fromImage(picture);
    copy.setDevicePixelRatio(source[sourceIndex].devicePixelRatio());
    target[targetIndex] = copy;
    return true;
}
