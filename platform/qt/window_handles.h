#pragma once
// The bridge between HWND handles and Qt objects. A window registers itself and receives
// each posted or sent message, and each timer tick, as a WindowMessageEvent.
#include "quorvi/WinTypes.h"

#include <QEvent>
#include <QObject>

class WindowMessageEvent : public QEvent {
public:
    WindowMessageEvent(UINT message, WPARAM wParam, LPARAM lParam);
    static QEvent::Type EventType();

    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;  // filled by the receiver for SendMessage
};

// Gives the object a handle; the handle dies with the object (or with UnregisterWindow).
HWND RegisterWindow(QObject* window);
void UnregisterWindow(HWND window);
QObject* WindowObject(HWND window);  // null when the window is gone
