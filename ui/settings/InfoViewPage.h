#pragma once
// The measurement-view page: whether the channels are measured, where the view is shown, and
// which channels and which statistics lines it shows.
#include "engine/kernels/info_view.h"
#include "engine/state/Limits.h"
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/RadioGroup.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class InfoViewPage : public QWidget {
    Q_OBJECT
public:
    explicit InfoViewPage(QWidget* parent = nullptr);

    // CalcParams, ShowParamsAt, and the ticks of InfoChannels and InfoLines, telling no callback.
    void Show(const MainWindowState& state);
    // Only the channels first..last (first <= last, both board channels) are offered, one below
    // the other.
    void OfferChannels(int first, int last);
    // The captions the language switch writes; the box texts and hints SetLanguage writes.
    std::vector<ControlText> LanguageTexts();
    void SetLanguage(int language);

    // A person's edit: measuring switched, the place chosen (0 over the plot, 1 the parameters
    // window), a board channel's or a statistics line's box ticked or cleared, Show clicked.
    std::function<void(bool on)> OnCalculateSwitched;
    std::function<void(int place)> OnShowAtChosen;
    std::function<void(int channel, bool shown)> OnChannelSwitched;
    std::function<void(int line, bool shown)> OnLineSwitched;
    std::function<void()> OnShowExtraClicked;

private:
    void CreateBoxes();

    TCheckBox* CheckBoxIVCalc;
    TBitBtn* BitBtnShowExtra;
    TRadioGroup* RadioGroupShowAt;
    QGroupBox* GroupBoxIVChannels;
    QScrollArea* ScrollBoxChannels;
    QGroupBox* GroupBoxIVParams;
    QScrollArea* ScrollBoxIVParams;
    std::array<TCheckBox*, MAX_CHANNELS> InfoChannelBoxes{};
    std::array<TCheckBox*, kInfoStatisticsLines> InfoParamBoxes{};
};
