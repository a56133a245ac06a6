// The bindings of the main window's remaining tool-bar controls: the channel tool, the tool bars'
// pictures and hints, the function keys and the settings pages' display handlers.
#include "ui/MainWindowForm.h"

void TMainWindowForm::BindMainWindowControls()
{
    BindChannelSelector();
    ShowToolBarPictures();
    ApplyToolBarHints();
    InstallShortCuts();
}

void TMainWindowForm::TrackBarChange(QObject*)
{
    session_.ParametersChanged();
}
