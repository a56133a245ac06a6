// Until the configuration files are read and written: nothing is read and nothing saved.
#include "ui/MainWindowForm.h"

int TMainWindowForm::LoadCustomCfg(bool, const char*)
{
    return 0;
}

bool TMainWindowForm::SaveCustomCfg(const char*)
{
    return false;
}
