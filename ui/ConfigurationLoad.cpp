// What a loaded configuration asks of the window: the steps of the settings
// not yet the session's applied, and the records shown in the controls that Refresh does not
// show yet. The session runs the load (engine/session/Load.cpp) and calls these as its view.
#include "engine/ConfigLoad.h"
#include "ui/ChannelControls.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/ParamForm.h"
#include "ui/SizeRateControls.h"
#include "ui/controls/ShowRecord.h"
#include "ui/toolbar/RunGroup.h"
#include "ui/toolbar/PlotToolControls.h"

#include <algorithm>

namespace {

// The rate, size, channels and gains that the board's lists decided.
void ShowLoadedAcquisition(TMainWindowForm& f)
{
    const MainWindowState& state = f.State;
    f.SizeAndRate().Show();
    if (state.Requested.BlockSize)
        f.SizeAndRate().ShowSizeInForce();
    if (state.GainsPerChannelShown && f.GainsPopup && state.GainList) {
        const int rows = std::min({f.GainsPopup->RowCount(), state.ChannelGains.count, MAX_CHANNELS});
        for (int i = 0; i < rows; ++i)
            f.GainsPopup->Row(i)->ComboBox1->SetItemIndex(GainListIndex(state, state.ChannelGains[i]));
    }
    f.Channels().Show();
}

void ShowAppearance(TMainWindowForm& f)
{
    const MainWindowState& state = f.State;
    TSettingsWindowForm& s = *f.Settings;
    s.TabSheetInfoView->Show(state);
    if (f.ParamsWindow)
        f.ParamsWindow->Show(state);
}

void ShowInputAndTrigger(TMainWindowForm& f)
{
    const MainWindowState& state = f.State;
    TSettingsWindowForm& s = *f.Settings;
    s.TabSheetInput->Show(state);
    ShowChecked(s.CheckBoxUseMult, state.MultiRecord);
    if (!state.RateSliderShown)
        f.SizeAndRate().ShowRateInForce();
    s.TabSheetSync->Show(state);
}

void ShowDisplay(TMainWindowForm& f)
{
    const MainWindowState& state = f.State;
    f.PlotTools().Show();
    f.RunButtons->Show(state);
}

void ShowMarkers(TSettingsWindowForm& s, const MainWindowState& state)
{
    s.TabSheetMarker->Show(state);
}

}  // namespace

void TMainWindowForm::ShowStoredPackets(int sizeIndex, int number)
{
    Settings->StoredPacketSizeIndex = sizeIndex;
    Settings->StoredPacketNumber = number;
    ShowStoredPacketValues();
}

void TMainWindowForm::ShowLoadedSettings(LoadedSettings which)
{
    ShowLoadedAcquisition(*this);
    if (which != LoadedSettings::Whole)
        return;
    ShowAppearance(*this);
    ShowInputAndTrigger(*this);
    ShowDisplay(*this);
    ShowMarkers(*Settings, State);
}
