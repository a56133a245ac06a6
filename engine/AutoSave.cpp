// Autosave of blocks: saving each block as it arrives comes with the data files.
#include "ui/MainWindowForm.h"

void TMainWindowForm::AutoSaveBlock()
{
}
