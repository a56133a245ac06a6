// Window arrangement: the minimum tracking size comes with the child windows.
#include "ui/MainWindowForm.h"

void TMainWindowForm::WMGetMinMaxInfo(TMessage&)
{
}
