// What a board change shows: the run button while no board is ready, and no block of the board
// before.
#include "ui/MainWindowForm.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"

void TMainWindowForm::ShowRunAllowed(bool allowed)
{
    if (!allowed) {
        ButtonRun->SetKind(bkRetry);
        ButtonRun->SetCaption(RunCaption(false));
    }
    ButtonRun->setEnabled(allowed);
}

void TMainWindowForm::ShowBlockForgotten()
{
    ClearMarkersInfo(State);
    if (ParamsWindow)
        ParamsWindow->ShowPicture({});
    if (State.ShowFrameRate)
        StatusBar1->SetPanelText(0, QString());
    InvalidatePlot();
}
