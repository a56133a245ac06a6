// The registered boards the session listed, offered in the settings window's device list.
#include "ui/MainWindowForm.h"

void TMainWindowForm::ShowBoardList()
{
    Settings->ComboBoxDevice->ClearItems();
    for (int i = 0; i < State.DeviceCount; ++i)
        Settings->ComboBoxDevice->AddItem(QString::fromLocal8Bit(State.DeviceNames[i]));
    Settings->ComboBoxDevice->SetItemIndex(State.DeviceCount == 0 ? -1 : 0);
}
