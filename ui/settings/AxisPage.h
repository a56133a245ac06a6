#pragma once
// The axis page: the horizontal and vertical scales of the plot.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/RadioGroup.h"

#include <QWidget>

#include <functional>
#include <vector>

class AxisPage : public QWidget {
    Q_OBJECT
public:
    explicit AxisPage(QWidget* parent = nullptr);

    // XScale and YScale in their groups, telling no callback.
    void Show(const MainWindowState& state);
    // The captions and items the language switch writes.
    std::vector<ControlText> LanguageTexts();

    // A scale chosen by a person: 0 samples, 1 time; 0 codes, 1 volts, 2 millivolts.
    std::function<void(int scale)> OnXScaleChosen;
    std::function<void(int scale)> OnYScaleChosen;

private:
    TRadioGroup* RadioGroupScale;
    TRadioGroup* RadioGroupYScale;
};
