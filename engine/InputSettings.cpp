// The input page: coupling, impedance and offset of the channel pair shown.
#include "engine/TypedValues.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/MainWindowForm.h"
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
    ChannelPair = p;
    const QString channel = InputChannelCaption.Text(Language);
    const QString offset = InputOffsetCaption.Text(Language);
    Settings->RGISCh0->setTitle(channel + QString::number(2 * p));
    Settings->RGISCh1->setTitle(channel + QString::number(2 * p + 1));
    Settings->LabelOffset0->setText(offset + QString::number(2 * p));
    Settings->LabelOffset1->setText(offset + QString::number(2 * p + 1));
    Settings->RGISCh0->SetItemIndex(InputCoupling[2 * p]);
    Settings->RGISCh1->SetItemIndex(InputCoupling[2 * p + 1]);
    Settings->RadioGroupInResistance->SetItemIndex(InputImpedance[2 * p]);
    Settings->EditOfs0->SetText(QString::number(InputOffset[2 * p]));
    Settings->EditOfs1->SetText(QString::number(InputOffset[2 * p + 1]));
}

void TMainWindowForm::Input0Change(QObject*)
{
    InputCoupling[2 * ShownPair(ChannelPair)] = Settings->RGISCh0->ItemIndex();
}

void TMainWindowForm::Input1Change(QObject*)
{
    InputCoupling[2 * ShownPair(ChannelPair) + 1] = Settings->RGISCh1->ItemIndex();
}

void TMainWindowForm::Offset0Change(QObject*)
{
    InputOffset[2 * ShownPair(ChannelPair)] = LeadingInteger(Settings->EditOfs0->Text().toStdString());
}

void TMainWindowForm::Offset1Change(QObject*)
{
    InputOffset[2 * ShownPair(ChannelPair) + 1] = LeadingInteger(Settings->EditOfs1->Text().toStdString());
}

void TMainWindowForm::ResistChange(QObject* sender)
{
    const int i = Settings->RadioGroupInResistance->ItemIndex();
    if (i == DefaultImpedance)
        return;
    for (int& impedance : InputImpedance)
        impedance = i;
    DefaultImpedance = i;
    const bool highImpedance = i == 0;
    if (const LocalText* hint = ImpedanceHint(i))
        Settings->RadioGroupInResistance->setToolTip(hint->Text(Language == 0 ? 0 : 1));
    Settings->RGISCh0->setEnabled(highImpedance);
    Settings->RGISCh1->setEnabled(highImpedance);
    if (!highImpedance) {
        Settings->RGISCh0->SetItemIndex(0);
        Settings->RGISCh1->SetItemIndex(0);
        for (int& coupling : InputCoupling)
            coupling = 0;
    }
    if (!ADC)
        return;

    int* list = nullptr;
    int count = 0;
    const int listCode = highImpedance ? ADCP_GAIN1M_LIST : ADCP_GAIN50_LIST;
    const int countCode = highImpedance ? ADCP_GAIN1M_COUNT : ADCP_GAIN50_COUNT;
    bool found = ADC->Param(listCode, &list) && ADC->Param(countCode, &count) && list && count > 0;
    if (!found) {
        int value = i;
        ADC->Param(ADCP_INPUT_IMPEDANCE, &value);
        ADC->Param(ADCP_INPUT_IMPEDANCE3, &value);
        ADC->Param(ADCP_INPUT_IMPEDANCE2, &value);
        list = nullptr;
        count = 0;
        found = ADC->Param(ADCP_GAIN_LIST, &list) && ADC->Param(ADCP_GAIN_COUNT, &count) && list && count > 0;
    }
    if (found) {
        GainList = list;
        GainCount = count;
    }
    ShowGainChoice(found);
    SetManualInputRange(sender);
    Check(true);
}
