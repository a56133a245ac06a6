#pragma once
// The upper tool bar's size and rate groups: each holds a slider and, in its place, a box to type
// a value into or pick a remembered one from; a double click on the group swaps the two. They
// show the records and report a person's move, pick or typed value.
#include "engine/state/MainWindowState.h"
#include "ui/controls/GroupBox.h"

#include <QStringList>

#include <functional>
#include <string>

class QToolBar;
class TComboBox;
class TTrackBar;

// What the size and the rate group share: the slider, the box and the events of both.
class SliderOrBoxGroup : public TGroupBox {
    Q_OBJECT
public:
    // A person's choices: the slider moved, a remembered value picked from the box's list, a
    // text confirmed (Enter or a double click on the box), the group double clicked.
    std::function<void(int position)> OnSlid;
    std::function<void(int index)> OnPicked;
    std::function<void(const std::string& typed)> OnTyped;
    std::function<void()> OnSwapped;

    // The slider and the box usable, or not (file data, no board).
    void Offer(bool offered);
    // The value in force in the box, which is never narrower than the whole text.
    void ShowInForce(const QString& text);
    // The slider's ticks every `frequency` positions; step > 0: its steps too.
    void ShowTicks(int frequency, int step = 0);

protected:
    SliderOrBoxGroup(QToolBar& bar, const QString& title, const char* names[3]);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The slider over its range at the position, the slider or the box shown, the remembered
    // values listed; the text in the box stays.
    void ShowParts(int min, int max, int position, bool sliderShown, const QStringList& remembered);

private:
    TTrackBar* slider_;
    TComboBox* box_;
};

class SizeGroup : public SliderOrBoxGroup {
    Q_OBJECT
public:
    // "GroupBoxSize" with "TrackBarSize" and "ComboBoxSize", added to the bar.
    explicit SizeGroup(QToolBar& bar);

    // SizeSliderMin..Max at SizeSliderPosition, the slider or the box as SizeSliderShown says,
    // UserBlockSizes in the list, telling no callback.
    void Show(const MainWindowState& state);
    // "Size: 2048"; from 100000 on in engineering notation, within the room kept for the widest.
    void ShowCaption(int size, int language);
};

class RateGroup : public SliderOrBoxGroup {
    Q_OBJECT
public:
    // "GroupBoxFreq" with "TrackBarFreq" and "ComboBoxFreq", added to the bar.
    explicit RateGroup(QToolBar& bar);

    // RateSliderMin..Max at RateSliderPosition, the slider or the box as RateSliderShown says,
    // UserRates in the list in the language, telling no callback.
    void Show(const MainWindowState& state);
    // "Freq: 25 kHz".
    void ShowCaption(float rate, int language);
};
