// The settings window's input page: coupling, impedance and offset of the channel pair shown.
#include "engine/TypedValues.h"
#include "ui/MainWindowForm.h"
#include "ui/QtText.h"
#include "ui/settings/SettingsTexts.h"

namespace {

constexpr int kMaxPair = 15;

int ShownPair(int pair)
{
    return pair >= 0 && pair <= kMaxPair ? pair : 0;
}

}  // namespace

void TMainWindowForm::ChannelPairChange()
{
    const int p = ShownPair(Settings->cbChannelPairSelect->ItemIndex());
    State.ChannelPair = p;
    const QString channel = QText(InputChannelCaption, State.Language);
    const QString offset = QText(InputOffsetCaption, State.Language);
    Settings->RGISCh0->setTitle(channel + QString::number(2 * p));
    Settings->RGISCh1->setTitle(channel + QString::number(2 * p + 1));
    Settings->LabelOffset0->setText(offset + QString::number(2 * p));
    Settings->LabelOffset1->setText(offset + QString::number(2 * p + 1));
    Settings->RGISCh0->SetItemIndex(State.InputCoupling[2 * p]);
    Settings->RGISCh1->SetItemIndex(State.InputCoupling[2 * p + 1]);
    Settings->RadioGroupInResistance->SetItemIndex(State.InputImpedance[2 * p]);
    Settings->EditOfs0->SetText(QString::number(State.InputOffset[2 * p]));
    Settings->EditOfs1->SetText(QString::number(State.InputOffset[2 * p + 1]));
}

void TMainWindowForm::Input0Change(QObject*)
{
    State.InputCoupling[2 * ShownPair(State.ChannelPair)] = Settings->RGISCh0->ItemIndex();
}

void TMainWindowForm::Input1Change(QObject*)
{
    State.InputCoupling[2 * ShownPair(State.ChannelPair) + 1] = Settings->RGISCh1->ItemIndex();
}

void TMainWindowForm::Offset0Change(QObject*)
{
    State.InputOffset[2 * ShownPair(State.ChannelPair)] = LeadingInteger(Settings->EditOfs0->Text().toStdString());
}

void TMainWindowForm::Offset1Change(QObject*)
{
    State.InputOffset[2 * ShownPair(State.ChannelPair) + 1] = LeadingInteger(Settings->EditOfs1->Text().toStdString());
}

void TMainWindowForm::ResistChange(QObject*)
{
    const int i = Settings->RadioGroupInResistance->ItemIndex();
    if (i != State.DefaultImpedance)
        ApplyImpedance(i);
}

void TMainWindowForm::ApplyImpedance(int i)
{
    for (int& impedance : State.InputImpedance)
        impedance = i;
    State.DefaultImpedance = i;
    const bool highImpedance = i == 0;
    if (const LocalText* hint = ImpedanceHint(i))
        Settings->RadioGroupInResistance->setToolTip(QText(*hint, State.Language));
    Settings->RGISCh0->setEnabled(highImpedance);
    Settings->RGISCh1->setEnabled(highImpedance);
    if (!highImpedance) {
        Settings->RGISCh0->SetItemIndex(0);
        Settings->RGISCh1->SetItemIndex(0);
        for (int& coupling : State.InputCoupling)
            coupling = 0;
    }
    session_.ImpedanceGainsChosen(i);
}
