#pragma once
// The timer page: whether the board takes the record with its timers' dividers, each timer's
// mode and divider, and the rate they give.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class TimerPage : public QWidget {
    Q_OBJECT
public:
    explicit TimerPage(QWidget* parent = nullptr);

    // UseTimerRecord, CounterMode, and what the edits hold (TypedTimerDelay, TypedTimerRate),
    // telling no callback.
    void Show(const MainWindowState& state);
    // The captions, items and hints the language switch writes.
    std::vector<ControlText> LanguageTexts();
    // The column labels centred over their columns again after their captions changed.
    void AlignLabels();

    // A person's edit: the record switched on or off, a timer's mode chosen from its list, a
    // divider or the rate typed (the edit's whole text), the typed values applied.
    std::function<void(bool use)> OnUseSwitched;
    std::function<void(int counter, int mode)> OnModeChosen;
    std::function<void(int counter, const std::string& text)> OnDividerTyped;
    std::function<void(const std::string& text)> OnRateTyped;
    std::function<void()> OnApplyClicked;

private:
    static constexpr int kCounters = 3;

    TCheckBox* CheckBoxUse;
    QLabel* LabelTimerSR;
    TEdit* EditSR;
    QFrame* Bevel1;
    QLabel* LabelTimerTimer;
    QLabel* LabelTimerMode;
    QLabel* LabelTimerDevider;
    std::array<TComboBox*, kCounters> ModeLists{};  // CBMode0..2
    std::array<TEdit*, kCounters> Dividers{};       // EditDev0..2
    TBitBtn* ButtonApplyDevider;
};
