#pragma once
// What the tests read of the main window beyond its configuration files: the only place that
// knows where the window keeps it.
#include "tests/support/controls.h"
#include "ui/MainWindowForm.h"
#include "ui/SettingsWindowForm.h"

#include <string>

inline bool IsRunning(const TMainWindowForm& window)
{
    return window.State.Running != 0;
}

// The sampling rate as the settings window's timer page shows it.
inline std::string TimerPageRateText(const TMainWindowForm& window)
{
    return Control<TEdit>(window.Settings, "EditSR")->Text().toStdString();
}
