#pragma once
// The upper tool bar's gain group: the gain list of a board with one gain for all channels, or
// the button that opens the gains of each channel. It shows the records and reports a person's
// choice.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"

#include <QObject>
#include <QRect>

#include <functional>
#include <vector>

class QToolBar;
class TComboBox;
class TGroupBox;
class TSpeedButton;

class GainGroup : public QObject {
    Q_OBJECT
public:
    // The group is added to the bar, in its row.
    explicit GainGroup(QToolBar& bar);

    // The gains of GainList at GainListChoice, usable as GainListEnabled says and shown (with
    // its gains) as GainChoiceShown says; the gains button shown as GainsPerChannelShown says,
    // up while hidden, with its hint in Language. Tells no callback.
    void Show(const MainWindowState& state);
    void RaiseGainsButton();
    // Where the gains button is on the screen, for the pop-up it opens.
    QRect GainsButtonArea() const;
    // The caption the language switch writes.
    std::vector<ControlText> LanguageTexts();

    // The gain list's item a person chose.
    std::function<void(int index)> OnGainChosen;
    // The gains button put down (the pop-up asked for) or raised by a person.
    std::function<void(bool down)> OnGainsButtonChosen;

private:
    TGroupBox* GroupBoxGain;
    TComboBox* ComboBoxGain;
    TSpeedButton* SpeedButtonGains;
};
