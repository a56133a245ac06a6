// What a board change shows: the run button while no board is ready, and no block of the board
// before.
#include "ui/MainWindowForm.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"
#include "ui/toolbar/RunGroup.h"

void TMainWindowForm::ShowRunAllowed(bool allowed)
{
    if (!allowed)
        RunButtons->ShowRunning(false, State.Language);
    RunButtons->OfferRun(allowed);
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
