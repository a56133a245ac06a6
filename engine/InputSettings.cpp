// Input settings: the input page of the shown channel pair comes with the input settings.
#include "ui/MainWindowForm.h"

void TMainWindowForm::ChannelPairChange()
{
}
