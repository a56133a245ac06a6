// Block processing. For now a block counts as processed when the read returned data.
#include "ui/MainWindowForm.h"

bool TMainWindowForm::ProcessData()
{
    return DataValid != 0;
}
