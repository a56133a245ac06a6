// The channel selector's menu and the gains pop-up rows come with the tool bar and the
// gains window.
#include "ui/MainWindowForm.h"

void TMainWindowForm::ShowChannelMenuItems(int, int)
{
}

void TMainWindowForm::ShowGainRows(int, int)
{
}
