// The acquisition-parameter controls of the upper tool bar: channel range, view channel and
// gain, which hand their choices to the session.
#include "ui/MainWindowForm.h"

#include <optional>

void TMainWindowForm::BindMainWindowControls()
{
    ComboBoxGain->OnChange = [this](QObject* sender) { TrackBarChange(sender); };
    // The gain list's item is chosen by the board's lists and the configuration too.
    connect(ComboBoxGain, &QComboBox::currentIndexChanged, this, [this](int index) {
        State.GainListChoice = index >= 0 ? std::optional<int>(ComboBoxGain->ItemNumber(index)) : std::nullopt;
    });
    ComboBoxCh->OnChange = [this](QObject* sender) { ComboBoxChChange(sender); };
    ComboBoxCh1->OnChange = [this](QObject* sender) { ComboBoxChChange(sender); };
    ComboBoxView->OnChange = [this](QObject* sender) { OnChangeComboBoxView(sender); };
    BindChannelSelector();
    ShowToolBarPictures();
    ApplyToolBarHints();
    InstallShortCuts();
}

void TMainWindowForm::TrackBarChange(QObject*)
{
    session_.ParametersChanged();
}

void TMainWindowForm::ComboBoxChChange(QObject*)
{
    session_.ChannelRangeChosen(ComboBoxCh->ItemIndex(), ComboBoxCh1->ItemIndex());
}

void TMainWindowForm::OnChangeComboBoxView(QObject*)
{
    session_.ViewChannelChosen(ComboBoxView->ItemIndex());
}
