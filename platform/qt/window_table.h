#pragma once
// Inside the platform layer: runs action on the window while the table is locked, so that
// the window cannot finish its destruction meanwhile. False when the window is gone.
#include "quorvi/WinTypes.h"

#include <QObject>
#include <functional>

bool WithLiveWindow(HWND window, const std::function<void(QObject*)>& action);
