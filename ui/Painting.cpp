// Painting the plot. For now only the step the acquisition cycle relies on: a painted
// block asks for the next one.
#include "platform/messages.h"
#include "ui/MainWindowForm.h"

void TMainWindowForm::OnPaint()
{
    if (TakePendingBlock())
        PostMessage(Handle(), WM_CONTINUE, 0, 0);
}
