/*
 * Connects the settings window's input page to the session. The constructor sets each page
 * callback once as a lambda that passes the person's choice to the session, then shows the page
 * again from the shared state record. The Show and Offer methods work the other way, enabling what
 * the board's capabilities allow and showing state_. Impedance choices go through ImpedanceChosen,
 * so only a change from DefaultImpedance reaches the session. The burst rate is picked on the
 * shared vertical pop-up slider, whose bounds come from the sampling rate and the board's limits.
 */
#include "ui/InputPageControls.h"

#include "engine/ConfigKeys.h"
#include "ui/PopupSliders.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// The integer of value + 0.5; values beyond an int's range (or none at all) give its bound
// or 0.
int RoundedInt(double value)
{
    // NaN gives 0; an infinity gives the matching bound, e.g. +inf gives INT_MAX.
    if (!std::isfinite(value))
        return value > 0 ? INT_MAX : (value < 0 ? INT_MIN : 0);
    // Halves round up for positives, e.g. 2.5 gives 3, and the result is clamped to an int's range
    // before the cast.
    const double rounded = std::trunc(value + 0.5);
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

}  // namespace

InputPageControls::InputPageControls(Session& session, InputPage& page, TPageControl& tabs,
                                     std::function<void()> showRateBox)
    : session_(session), state_(session.State), page_(page), tabs_(tabs), showRateBox_(std::move(showRateBox))
{
    ConnectPage();
}

void InputPageControls::ConnectPage()
{
    // The page is shown again from state_ after the session has taken the new pair.
    page_.OnPairChosen = [this](int pair) {
        session_.ChannelPairChosen(pair);
        page_.Show(state_);
    };
    page_.OnCouplingChosen = [this](int input, int coupling) { session_.CouplingChosen(input, coupling); };
    page_.OnOffsetTyped = [this](int input, const std::string& text) { session_.OffsetTyped(input, text); };
    page_.OnImpedanceChosen = [this](int impedance) { ImpedanceChosen(impedance); };
    // The burst rate's button follows PackMode as the session leaves it, not the switch's own
    // value.
    page_.OnBurstSwitched = [this](bool burst) {
        session_.BurstModeChosen(burst);
        page_.OfferBurstRate(state_.PackMode != 0);
    };
    page_.OnBurstRateClicked = [this] { OpenBurstRateSlider(); };
    page_.OnExternalStartSwitched = [this](bool external) { ExternalStartSwitched(external); };
    page_.OnDifferentialSwitched = [this](bool differential) { session_.DifferentialChosen(differential); };
}

void InputPageControls::ShowInputPage(bool offered)
{
    tabs_.SetPageVisible(&page_, offered);
    tabs_.window()->update();
}

void InputPageControls::ShowChannelPairs()
{
    // More than two channels give one pair per two channels, e.g. 8 channels give 4 pairs; 1 or 2
    // channels give one pair. A recorded pair out of range falls back to 0 before the list is
    // shown.
    const int pairCount = state_.DeviceChannels > 2 ? state_.DeviceChannels / 2 : 1;
    if (state_.ChannelPair < 0 || state_.ChannelPair >= pairCount)
        state_.ChannelPair = 0;
    page_.ShowChannelPairs(pairCount);
    page_.Show(state_);
}

void InputPageControls::ChannelPairChanged()
{
    page_.Show(state_);
}

// Choosing the impedance already in force does nothing.
void InputPageControls::ImpedanceChosen(int impedance)
{
    if (impedance != state_.DefaultImpedance)
        ApplyImpedance(impedance);
}

void InputPageControls::ApplyImpedance(int impedance)
{
    session_.TakeImpedance(impedance);
    // A 50 Ohm input is coupled DC only.
    page_.OfferCoupling(impedance == 0);
    page_.Show(state_);
    session_.ImpedanceGainsChosen(impedance);
}

void InputPageControls::ApplyBurstMode()
{
    page_.OfferBurstRate(state_.PackMode != 0);
    session_.BurstModeChanged();
}

void InputPageControls::ExternalStartSwitched(bool external)
{
    // The slider's state is read before the session acts, so the rate box is shown only when this
    // switch hid a slider that was shown.
    const bool sliderShown = state_.RateSliderShown != 0;
    session_.ExternalStartChosen(external);
    if (sliderShown && !state_.RateSliderShown && showRateBox_)
        showRateBox_();
}

void InputPageControls::ShowInputKinds(bool offered)
{
    page_.OfferDifferential(offered);
    // A differential choice in force is switched off whether or not the board offers differential
    // inputs.
    if (state_.Differential)
        session_.DifferentialChosen(false);
    page_.Show(state_);
}

void InputPageControls::ShowExtendedCaps(const std::uint8_t* ext)
{
    // Without a record every extended control is withdrawn; PackMode is left as it is.
    if (!ext) {
        page_.OfferImpedance(false);
        page_.OfferCoupling(false);
        page_.OfferBurst(false);
        page_.OfferBurstRate(false);
        page_.OfferOffsets(false, false);
        return;
    }
    page_.OfferBurst(state_.BurstModeOffered != 0);
    // The burst mode is switched off whenever a record arrives, so the page starts without it.
    if (state_.PackMode) {
        session_.BurstModeChosen(false);
        page_.Show(state_);
    }
    page_.OfferBurstRate(state_.PackMode != 0);

    // A board without the choice has the impedance its record names.
    const bool choice = state_.ImpedanceOffered != 0;
    page_.OfferImpedance(choice);
    // With a choice, the shown pair's first channel gives the impedance; without one, bit 0x02 of
    // the record's byte 11 does, set giving 1.
    const int impedance = choice ? state_.InputImpedance[2 * ShownChannelPair(state_)] : ((ext[11] & 0x02) ? 1 : 0);
    page_.OfferCoupling(state_.CouplingOffered != 0);
    // Applied only if it differs from DefaultImpedance.
    ImpedanceChosen(impedance);

    const bool offsets = state_.OffsetsOffered != 0;
    // The second offset is offered only where the board has more than one channel.
    page_.OfferOffsets(offsets, offsets && state_.DeviceChannels > 1);
}

void InputPageControls::SwitchStartModesOff()
{
    if (state_.PackMode) {
        session_.BurstModeChosen(false);
        page_.OfferBurstRate(false);
    }
    // Goes through ExternalStartSwitched, so the rate box takes the slider's place if switching
    // off hides it.
    if (state_.ExternalStart)
        ExternalStartSwitched(false);
    page_.Show(state_);
}

void InputPageControls::OpenBurstRateSlider()
{
    if (!FormVerSlider)
        return;
    // The lower bound is the larger of the requested channels times the sampling rate, rounded,
    // and MinBurstRate, e.g. 4 channels at 1000 give 4000 over a minimum of 2500. Each slider
    // change goes to the session, and hiding the slider raises the button.
    const int lo = std::max(RoundedInt(static_cast<double>(state_.ChannelsRequested) * state_.SamplingRate),
                            RoundedInt(state_.MinBurstRate));
    const int hi = RoundedInt(state_.MaxRate);
    FormVerSlider->Popup(
        page_.BurstRateSliderCorner(FormVerSlider->height()), lo, hi, RoundedInt(state_.BurstRate),
        [this](QObject*) { session_.BurstRateChosen(FormVerSlider->Value); },
        [this](QObject*) { page_.RaiseBurstRateButton(); });
}
