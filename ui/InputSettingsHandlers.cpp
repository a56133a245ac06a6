// The settings window's input page: coupling, impedance and offset of the channel pair shown.
#include "engine/ConfigKeys.h"
#include "engine/TypedValues.h"
#include "ui/MainWindowForm.h"
#include "ui/QtText.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/SettingsTexts.h"

#include <algorithm>

void TMainWindowForm::ChannelPairChosen(int index)
{
    // A negative index is stored as pair 0.
    State.ChannelPair = std::max(index, 0);
    ShowChannelPair();
}

void TMainWindowForm::ShowChannelPair()
{
    // Pair p holds channels 2p and 2p+1, e.g. pair 1 shows channels 2 and 3; the captions and
    // values all come from those two slots.
    const int p = ShownChannelPair(State);
    Settings->cbChannelPairSelect->SetItemIndex(p);
    const QString channel = QText(InputChannelCaption, State.Language);
    const QString offset = QText(InputOffsetCaption, State.Language);
    Settings->RGISCh0->setTitle(channel + QString::number(2 * p));
    Settings->RGISCh1->setTitle(channel + QString::number(2 * p + 1));
    Settings->LabelOffset0->setText(offset + QString::number(2 * p));
    Settings->LabelOffset1->setText(offset + QString::number(2 * p + 1));
    ShowIndex(Settings->RGISCh0, State.InputCoupling[2 * p]);
    ShowIndex(Settings->RGISCh1, State.InputCoupling[2 * p + 1]);
    // The impedance is shown from the pair's first channel only.
    ShowIndex(Settings->RadioGroupInResistance, State.InputImpedance[2 * p]);
    ShowText(Settings->EditOfs0, QString::number(State.InputOffset[2 * p]));
    ShowText(Settings->EditOfs1, QString::number(State.InputOffset[2 * p + 1]));
}

void TMainWindowForm::Input0Change(QObject*)
{
    State.InputCoupling[2 * ShownChannelPair(State)] = Settings->RGISCh0->ItemIndex();
}

void TMainWindowForm::Input1Change(QObject*)
{
    State.InputCoupling[2 * ShownChannelPair(State) + 1] = Settings->RGISCh1->ItemIndex();
}

void TMainWindowForm::Offset0Change(QObject*)
{
    // Only the text's leading integer is kept.
    State.InputOffset[2 * ShownChannelPair(State)] = LeadingInteger(Settings->EditOfs0->Text().toStdString());
}

void TMainWindowForm::Offset1Change(QObject*)
{
    State.InputOffset[2 * ShownChannelPair(State) + 1] = LeadingInteger(Settings->EditOfs1->Text().toStdString());
}

void TMainWindowForm::ResistChange(QObject*)
{
    const int i = Settings->RadioGroupInResistance->ItemIndex();
    // Choosing the impedance already in force does nothing.
    if (i != State.DefaultImpedance)
        ApplyImpedance(i);
}

void TMainWindowForm::ApplyImpedance(int i)
{
    // Every channel takes the impedance, not just the shown pair, and it becomes the default.
    for (int& impedance : State.InputImpedance)
        impedance = i;
    State.DefaultImpedance = i;
    const bool highImpedance = i == 0;
    if (const LocalText* hint = ImpedanceHint(i))
        Settings->RadioGroupInResistance->setToolTip(QText(*hint, State.Language));
    Settings->RGISCh0->setEnabled(highImpedance);
    Settings->RGISCh1->setEnabled(highImpedance);
    // Any impedance other than 0 forces coupling 0 on every channel and disables the shown pair's
    // coupling buttons.
    if (!highImpedance) {
        Settings->RGISCh0->SetItemIndex(0);
        Settings->RGISCh1->SetItemIndex(0);
        for (int& coupling : State.InputCoupling)
            coupling = 0;
    }
    // The session picks gains for the new impedance only after State holds it.
    session_.ImpedanceGainsChosen(i);
}
