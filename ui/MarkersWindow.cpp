// The markers window; not built yet: the button shows nothing.
#include "ui/MainWindowForm.h"

void TMainWindowForm::BitBtnShowMrksInfoClick(QObject*) {}
