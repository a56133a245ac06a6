// The registered boards the session listed, offered in the settings window's device list.
#include "ui/MainWindowForm.h"

void TMainWindowForm::ShowBoardList()
{
    Settings->Device->Show(State);
}
