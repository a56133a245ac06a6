#pragma once
// The input page: coupling, impedance and offsets of a channel pair, and the start modes (burst,
// external start, differential inputs).
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/RadioGroup.h"
#include "ui/controls/SpeedButton.h"

#include <QGroupBox>
#include <QLabel>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class InputPage : public QWidget {
    Q_OBJECT
public:
    explicit InputPage(QWidget* parent = nullptr);

    // The pair of ChannelPair in the pairs' list, with its channels' couplings (InputCoupling),
    // impedance (InputImpedance) and offsets (InputOffset); PackMode, ExternalStart and
    // Differential; the captions and the impedance's hint in Language (of DefaultImpedance);
    // telling no callback.
    void Show(const MainWindowState& state);
    // The pairs' list holds this many pairs of channels; offered with more than one.
    void ShowChannelPairs(int pairCount);
    // The offsets of a board that finds the trigger itself: emptied and not offered.
    void ClearOffsets();

    // What the board offers: the impedance, the couplings, the offset of the pair's first and
    // second channel, the burst mode, its rate, the external start, the differential inputs.
    void OfferImpedance(bool offered);
    void OfferCoupling(bool offered);
    void OfferOffsets(bool first, bool second);
    void OfferBurst(bool offered);
    void OfferBurstRate(bool offered);
    void OfferExternalStart(bool offered);
    void OfferDifferential(bool offered);
    // The burst rate's button raised once its pop-up slider is gone.
    void RaiseBurstRateButton();
    // Where a pop-up slider of this height opens beside the burst rate's button: its top left
    // corner on the screen, above the button when the screen has room there, else below it.
    QPoint BurstRateSliderCorner(int sliderHeight) const;

    // The captions, items and hints the language switch writes.
    std::vector<ControlText> LanguageTexts();

    // A person's edit: a pair chosen, the coupling (0 DC, 1 AC) of the pair's first or second
    // input, an offset typed (the edit's whole text) or taken with Enter, an offset's slider
    // button (the anchor of its pop-up slider), the impedance (0 1 MOhm, 1 50 Ohm), the burst
    // mode, the burst rate's button, the external start, the differential inputs.
    std::function<void(int pair)> OnPairChosen;
    std::function<void(int input, int coupling)> OnCouplingChosen;
    std::function<void(int input, const std::string& text)> OnOffsetTyped;
    std::function<void()> OnOffsetEntered;
    std::function<void(QWidget* button)> OnOffsetSliderClicked;
    std::function<void(int impedance)> OnImpedanceChosen;
    std::function<void(bool burst)> OnBurstSwitched;
    std::function<void()> OnBurstRateClicked;
    std::function<void(bool external)> OnExternalStartSwitched;
    std::function<void(bool differential)> OnDifferentialSwitched;

private:
    void ConnectEdits();
    void ShowPairList(int language, int pair);
    void ShowCaptions(int language, int pair);

    TRadioGroup* RadioGroupInResistance;
    TComboBox* cbChannelPairSelect;
    TRadioGroup* RGISCh0;
    TRadioGroup* RGISCh1;
    QGroupBox* GroupBoxOffset;
    QLabel* LabelOffset0;
    TEdit* EditOfs0;
    TBitBtn* ButtonSetOfs0;
    QLabel* LabelOffset1;
    TEdit* EditOfs1;
    TBitBtn* ButtonSetOfs1;
    QGroupBox* GroupBoxMode;
    TCheckBox* CheckBoxPack;
    TSpeedButton* SpeedButtonBirstFreq;
    TCheckBox* CBExtStart;
    TCheckBox* CBDifferential;

    int pairCount_ = 0;
};
