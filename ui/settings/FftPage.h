#pragma once
// The FFT page: the window function and the averaging of the spectrum, and the vertical
// scale mode of the spectrum (kept hidden).
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/RadioGroup.h"
#include "ui/controls/UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <vector>

class FftPage : public QWidget {
    Q_OBJECT
public:
    explicit FftPage(QWidget* parent = nullptr);

    // WindowFunction, Averaging and AmplitudeMode, telling no callback.
    void Show(const MainWindowState& state);
    // The captions and items the language switch writes; the hints SetLanguage writes.
    std::vector<ControlText> LanguageTexts();
    void SetLanguage(int language);

    // A person's choice: the window's index (0 none, 1 4-term, 2 7-term), the blocks averaged,
    // the amplitudes in volts (0) or dB (1).
    std::function<void(int window)> OnWindowChosen;
    std::function<void(int blocks)> OnAveragingChanged;
    std::function<void(int mode)> OnAmplitudeModeChosen;

private:
    QGroupBox* GroupBoxWindow;
    TComboBox* ComboBoxWindow;
    QGroupBox* GroupBoxAveraging;
    TUpDown* UpDownAV;
    QLabel* LabelAV;
    TRadioGroup* RadioGroupFFTAmpMode;
};
