#pragma once
// Connects the upper tool bar's size and rate groups to the session: each slide, pick or typed
// value is the session's operation over the records, and the groups then show the records.
#include "engine/session/Session.h"
#include "engine/session/SessionView.h"
#include "ui/LanguageTexts.h"

#include <vector>

class RateGroup;
class SizeGroup;

class SizeRateControls {
public:
    SizeRateControls(Session& session, SizeGroup& size, RateGroup& rate);

    // Both groups as the records say.
    void Show();
    // The size and the rate in force in the boxes.
    void ShowSizeInForce();
    void ShowRateInForce();
    // The groups shown, the rate box with the rate in force (a rate entry swapped, an external
    // start that leaves only the box).
    void ShowRateBox();
    // The slider and the box usable, or not (file data, no board).
    void Offer(bool offered);
    // The captions' names the language switch writes.
    std::vector<ControlText> LanguageTexts();

    // What the session tells: the size and rate captions (rate 0: the size alone, as the box
    // shows it) with the boxes; the sliders over their ranges, with the ticks and steps of
    // the board's lists or limits.
    void ShowSizeAndRate(int size, float rate);
    void ShowSizeSliderPosition();
    void ShowRateSliderRange();
    void ShowSizeSliderRange();
    void ShowRateSlider(int tickFrequency);
    void ShowSizeSlider();

private:

    Session& session_;
    MainWindowState& state_;
    SizeGroup& size_;
    RateGroup& rate_;
};
