/*
 * Builds the gain group: a gain list and a latching gains button that starts hidden. Show fills
 * the list from the state's gain table when a common gain is shown and picks its item. It then
 * shows the list and the button as the state's flags say, puts the button up whenever it is
 * hidden, and writes the button's hints in the state's language. GainsButtonArea gives the
 * button's screen rectangle. The list's changes and the button's clicks go to Report with
 * OnGainChosen and OnGainsButtonChosen.
 */
#include "ui/toolbar/GainGroup.h"

#include "engine/ConfigLoad.h"
#include "engine/state/Limits.h"
#include "ui/GainsWindow.h"
#include "ui/ProgramIcons.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/toolbar/ToolBarParts.h"

#include <algorithm>

namespace {

constexpr int kGainsButtonGroup = 414;

}  // namespace

GainGroup::GainGroup(QToolBar& bar) : QObject(&bar)
{
    GroupBoxGain = ToolGroup("GroupBoxGain", &bar, "Gain");
    ComboBoxGain = new TComboBox(GroupBoxGain);
    ComboBoxGain->setObjectName("ComboBoxGain");
    GroupBoxGain->layout()->addWidget(ComboBoxGain);
    // One of the list and the button is shown, as the board sets its gains.
    SpeedButtonGains = LatchingButton("SpeedButtonGains", {}, GroupBoxGain, kGainsButtonGroup, true);
    SpeedButtonGains->setIcon(ProgramIcon("gains"));
    SpeedButtonGains->hide();
    GroupBoxGain->layout()->addWidget(SpeedButtonGains);
    ComboBoxGain->OnChange = [this](QObject*) { Report("ComboBoxGainChange", OnGainChosen, ComboBoxGain->ItemIndex()); };
    SpeedButtonGains->OnClick = [this](QObject*) {
        Report("SpeedButtonGainsClick", OnGainsButtonChosen, SpeedButtonGains->Down());
    };
}

void GainGroup::Show(const MainWindowState& state)
{
    // The list is hidden, and empty, while each channel has its own gain.
    QStringList gains;
    // The list is filled only when it is shown and GainList is non-null. GainCount is clamped to
    // 0..kMaxListEntries, so a negative count gives an empty list and a longer one is cut at
    // kMaxListEntries.
    const bool common = state.GainChoiceShown && state.GainList;
    const int listed = common ? std::clamp(state.GainCount, 0, kMaxListEntries) : 0;
    for (int i = 0; i < listed; ++i)
        gains << QString::number(state.GainList[i]);
    // With no items or no GainListChoice the choice is -1; otherwise GainListIndex gives the index
    // for the chosen value.
    const int chosen = listed > 0 && state.GainListChoice ? GainListIndex(state, *state.GainListChoice) : -1;
    ShowItems(ComboBoxGain, gains, chosen);
    ComboBoxGain->setEnabled(state.GainListEnabled);
    ComboBoxGain->setVisible(state.GainChoiceShown);
    SpeedButtonGains->setVisible(state.GainsPerChannelShown);
    // A hidden button is put up so that it is not left down while nobody can see it.
    if (!state.GainsPerChannelShown)
        RaiseGainsButton();
    SpeedButtonGains->setToolTip(GainsWindowText(GainsText::ButtonHint, state.Language));
    SpeedButtonGains->setStatusTip(GainsWindowText(GainsText::ButtonStatusTip, state.Language));
}

void GainGroup::RaiseGainsButton()
{
    ShowDown(SpeedButtonGains, false);
}

QRect GainGroup::GainsButtonArea() const
{
    // mapToGlobal of the top-left corner gives the screen position, and with the button's own size
    // the rectangle covers the button exactly.
    return QRect(SpeedButtonGains->mapToGlobal(QPoint(0, 0)), SpeedButtonGains->size());
}

std::vector<ControlText> GainGroup::LanguageTexts()
{
    return {{GroupBoxGain, {"Gain", "Усил"}}};
}
