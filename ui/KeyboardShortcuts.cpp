// System menu and keyboard: the "About" item comes with the short cuts.
#include "ui/MainWindowForm.h"

void TMainWindowForm::WMSysCommand(TMessage&)
{
}
