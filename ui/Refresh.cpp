// The one way from the records to the screen: whatever changes a record while stopped is shown
// through Refresh, in the plot, the main window's own controls, the settings pages and the
// tool windows.
#include "ui/ChannelControls.h"
#include "ui/MainWindowForm.h"
#include "ui/StatusTexts.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"
#include "ui/SizeRateControls.h"
#include "ui/toolbar/PlotToolControls.h"

void TMainWindowForm::Refresh()
{
    RefreshPlot();
    plotTools_->Show();
    channelControls_->Show();
    sizeRate_->Show();
    status_->ShowLocalizedTextsAgain();
    if (Settings)
        Settings->Show(State);
    RefreshToolWindows();
}

void TMainWindowForm::RefreshPlot()
{
    if (State.Running) {
        InvalidatePlot();
        return;
    }
    if (QWidget* plot = centralWidget())
        plot->repaint();
}

// While running the next block's paint draws the parameters window's picture; while stopped
// the picture is drawn here, also when the plot cannot be painted (a minimised window).
void TMainWindowForm::RefreshToolWindows()
{
    if (ParamsWindow && !State.Running && State.CalcParams && State.DataValid && State.ShowParamsAt != 0)
        ParamsWindow->ShowMeasurements(State);
    if (FormMarkersWindow)
        FormMarkersWindow->Refresh();
}

void TMainWindowForm::InvalidatePlot()
{
    if (QWidget* plot = centralWidget())
        plot->update();
}
