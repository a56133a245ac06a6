// Switching the texts between English and Russian; not built yet: the texts stay English.
#include "ui/MainWindowForm.h"

void TMainWindowForm::RadioLanguage(QObject*) {}
