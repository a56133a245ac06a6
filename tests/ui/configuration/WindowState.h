#pragma once
// What the tests read of the main window beyond its configuration files: the only place that
// knows where the window keeps it.
#include "ui/MainWindowForm.h"

inline bool IsRunning(const TMainWindowForm& window)
{
    return window.Running != 0;
}
