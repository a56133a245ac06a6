// The main window's handlers on the settings window's Input page (burst mode and its rate,
// differential inputs, external start).
#include "ui/MainWindowForm.h"
#include "ui/PopupSliders.h"
#include "ui/SizeRateControls.h"

#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The integer of value + 0.5; values beyond an int's range (or none at all) give its bound
// or 0.
int RoundedInt(double value)
{
    if (!std::isfinite(value))
        return value > 0 ? INT_MAX : (value < 0 ? INT_MIN : 0);
    const double rounded = std::trunc(value + 0.5);
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

}  // namespace

void TMainWindowForm::CheckBoxPackClick(QObject*)
{
    State.PackMode = Settings->CheckBoxPack->Checked() ? 1 : 0;
    ApplyBurstMode();
}

void TMainWindowForm::ApplyBurstMode()
{
    Settings->SpeedButtonBirstFreq->setEnabled(State.PackMode);
    State.ReinitRequired = 1;
    if (State.Running)
        TrackBarChange(nullptr);
}

void TMainWindowForm::BurstFreqClick(QObject*)
{
    if (!FormVerSlider)
        return;
    TSpeedButton* button = Settings->SpeedButtonBirstFreq;
    QWidget* group = button->parentWidget();
    if (!group)
        return;
    const int lo = std::max(RoundedInt(static_cast<double>(State.ChannelsRequested) * State.SamplingRate),
                            RoundedInt(State.MinBurstRate));
    const int hi = RoundedInt(State.MaxRate);
    // Above the button when the screen has room there, else below it (showing lifts the
    // slider by its own height).
    const int height = FormVerSlider->height();
    int y = button->y();
    const QScreen* screen = button->screen();
    const int room = group->mapToGlobal(button->pos()).y() - (screen ? screen->geometry().top() : 0);
    if (room < height)
        y = height + button->y() + button->height();
    const QPoint corner = group->mapToGlobal(QPoint(button->geometry().right() + 1, y));
    FormVerSlider->Popup(
        corner, lo, hi, RoundedInt(State.BurstRate), [this](QObject* sender) { BurstFreqSliderChange(sender); },
        [this](QObject* sender) { BurstFreqSliderHide(sender); });
}

void TMainWindowForm::BurstFreqSliderChange(QObject*)
{
    if (!FormVerSlider)
        return;
    State.BurstRate = static_cast<float>(FormVerSlider->Value);
    State.ReinitRequired = 1;
    if (State.Running)
        TrackBarChange(nullptr);
}

void TMainWindowForm::BurstFreqSliderHide(QObject*)
{
    Settings->SpeedButtonBirstFreq->SetDown(false);
}

void TMainWindowForm::DifferentialClick(QObject*)
{
    session_.DifferentialChosen(Settings->CBDifferential->Checked());
}

void TMainWindowForm::ExtStartClick(QObject*)
{
    State.ExternalStart = Settings->CBExtStart->Checked() ? 1 : 0;
    State.ReinitRequired = 1;
    // With an external start the rate can only be typed.
    if (State.ExternalStart && State.RateSliderShown) {
        session_.RateEntrySwapped();
        SizeAndRate().Show();
        SizeAndRate().ShowRateInForce();
    }
    TrackBarChange(nullptr);
}
