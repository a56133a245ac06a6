#pragma once
// Placing top-level windows by their frames, as the user sees them and as the configuration
// keeps them: a position is the frame's top-left corner (QWidget::pos, QWidget::move), a size
// the client's size. A window placed before it is first shown is framed at its position by
// the window manager; once it has a native window, only a shown window knows its frame.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The window's size (its client's); a window not shown yet is laid out first.
QSize LaidOutSize(QWidget* window);
// What the window manager's frame adds to the window's size; decorationGuess (another
// window's) while the window has no frame yet.
QSize Decoration(const QWidget* window, QSize decorationGuess);
// Shows the window with its frame where it was moved to. A window that has never been shown
// forgets that its position is its frame's when its size changes after the move (as a
// fixed-size layout does when it is laid out), so it is laid out first and moved again.
void ShowPlaced(QWidget* window);
// Shows the window (as ShowPlaced) once its owner, the parent window, is shown: a window
// mapped before its owner may end up under it. Hiding it forgets that it waits.
void ShowWithOwner(QWidget* window);
void HideWindow(QWidget* window);
// Shows the windows owned by owner that wait for it; the owner calls it once it is shown.
void ShowWindowsWaitingFor(QWidget* owner);
// Moves the window by its frame and sizes it so that the frame takes the rectangle.
void SetFrameRect(QWidget* window, const QRect& frame, QSize decorationGuess);
// The room for windows on the screen the window is on (without panels and docks).
QRect AvailableArea(const QWidget* window);
// The window's frame where it is placed: its own once the window manager has framed it, else the
// window's size with a usual title bar (the gap between placed windows holds their borders).
QRect PlacedFrame(const QWidget* window);
// A place for a frame of wanted's size as near wanted as the frames taken leave it, gap pixels
// from them: moved right past those it meets while it still fits the area, else down below them.
// wanted itself when the area has no such place.
QRect OffFrames(const QRect& wanted, const QList<QRect>& taken, const QRect& area, int gap);

// The place with each coordinate and size within what a saved place may hold (sizes above 0),
// so that no sum of them overflows.
QRect WithinPlaceRange(const QRect& rect);
// A saved window place (the frame's top-left corner and the client's size) put where its
// whole title bar, the top titleHeight pixels across it, lies on the screens. A place whose
// title bar does already stays; any other comes onto the screen it overlaps most (the first,
// the primary, when it overlaps none), as far in as its size allows, and is made no wider than
// that screen unless minimumWidth needs more.
QRect WithTitleBarOnScreens(const QRect& rect, int titleHeight, int minimumWidth, const QList<QRect>& screens);
// The same on the available areas of this session's screens, for the window's frame (a
// usual one while it has none yet) and minimum width; rect and result are frame position and
// client size.
QRect WithTitleBarOnScreen(const QWidget* window, const QRect& rect);
// The primary screen's geometry (the whole screen, panels included).
QRect PrimaryScreenGeometry();

// Arranging the three windows on a screen: the main window at the top left, the settings
// window docked along the bottom under it, the parameters window filling the rest of the
// width at the right. Sizes are frame sizes.
struct WindowArrangementInput {
    QRect area;         // the available area of the screen
    QSize mainMinimum;  // the main window's minimum size
    QSize main;         // the main window's frame size now
    bool settingsVisible = false;
    QSize settings;
    bool paramsVisible = false;
    QSize params;
};

struct ArrangedFrames {
    bool arranged = false;  // false: the screen is smaller than the main window's minimum
    QRect main;
    QRect settings;  // meaningful when the settings window is visible
    QRect params;    // meaningful when the parameters window is visible
};

// The narrowest parameters window that arranging leaves.
inline constexpr int kArrangedParamsMinWidth = 120;

ArrangedFrames ArrangeWindowFrames(const WindowArrangementInput& input);
