#pragma once
// The main window's room and the three tool windows beside it: the limits the tool bars set, the
// room left in the acquisition tool bar, the settings window shown at the first resize, placing
// and arranging the windows on the screen, their places kept for the configuration, and the
// pop-up menu the tool windows share.
#include "ui/LanguageTexts.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QAction;
class QEvent;
class QMainWindow;
class QMenu;
class QRect;
class QToolBar;
class QWidget;
struct WindowSettings;

// The windows arranged and the parts of the main window whose widths set its limits.
struct ArrangedWindows {
    QMainWindow* main = nullptr;
    QToolBar* acquisitionBar = nullptr;  // its rate and size groups share the room it leaves
    QWidget* rateGroup = nullptr;
    QWidget* sizeGroup = nullptr;
    QToolBar* viewBar = nullptr;
    QWidget* statusBar = nullptr;
    QWidget* settings = nullptr;
    QWidget* params = nullptr;
    QWidget* markers = nullptr;
};

class WindowArrangement : public QObject {
public:
    // Builds the tool windows' menu and follows the acquisition tool bar's layout from now on.
    WindowArrangement(WindowSettings& records, const ArrangedWindows& windows);

    // The main window's own events: the first resize shows the settings window; once framed, the
    // main window takes the width its tool bars need.
    void Resized();
    void Moved();

    // The main window's minimum size from the tool bars' own widths and the status bar.
    void SetWindowLimits();
    // The room left in the acquisition tool bar goes two thirds to the rate group, one third to
    // the size group: at a resize, and whenever the tool bar's contents change.
    void ShareToolBarRoom();
    // The window's minimum size follows the tool bars' own width (their captions change with the
    // language), so that no group is pushed behind the tool bar's overflow button; the window
    // takes its own width again when they need less.
    void FollowToolBarWidth();
    // The main, settings and tool windows placed and shown as the configuration's records ask.
    void PlaceRequestedWindows();
    // At start-up, once the configuration is loaded, the windows it did not place: the main
    // window at the top left of the screen, the settings window to its right, the parameters
    // and markers windows at the top right corner, each off the windows placed before it.
    void PlaceWindowsNotPlacedYet();
    // The main, settings and parameters windows tiled on the main window's screen; showTool-
    // Windows shows the settings window and a hidden parameters window first.
    void ArrangeWindows(bool showToolWindows);
    // The windows' places and whether the tool windows are shown, into the records, just before a
    // configuration is saved. A maximised main window keeps its last normal rectangle.
    void RecordWindowPlaces();
    // The settings or parameters window shown where it was, in front.
    void ShowSettingsWindow();
    void ShowParametersWindow();

    // The tool windows get the menu as their context menu and the tag that indexes StayOnTop.
    void GiveToolWindowMenus();
    // The menu about to pop up over target; a window with no StayOnTop of its own gets no target.
    void PopupMenuFor(QWidget* target);
    QWidget* MenuTarget() const { return menuTarget_; }
    // The menu items' texts, for the language switch.
    std::vector<ControlText> LanguageTexts() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int AcquisitionBarOwnWidth() const;
    void ReleaseToolBarGroups();
    QList<QWidget*> ToolWindows() const;
    void GiveToolWindowMenu(QWidget* window, int tag);
    void StayOnTopClick();
    void HideClick();

    WindowSettings& records_;
    ArrangedWindows windows_;
    QPointer<QWidget> settings_;
    QPointer<QWidget> params_;
    QPointer<QWidget> markers_;
    QMenu* menu_ = nullptr;
    QAction* stayOnTop_ = nullptr;
    QAction* hide_ = nullptr;
    QAction* arrange_ = nullptr;
    QPointer<QWidget> menuTarget_;
    // The first show's tool bars are measured once the window manager has framed the window.
    bool toolBarWidthDue_ = false;
    // The width the window had before a language's tool bars widened it, and the width they gave
    // it (0 when they did not widen it).
    int ownWidth_ = 0;
    int widenedWidth_ = 0;
};
