// Hot plug: the connection check of the hot-plug timer comes with driver set-up.
#include "ui/MainWindowForm.h"

void TMainWindowForm::CheckHotPlug()
{
}
