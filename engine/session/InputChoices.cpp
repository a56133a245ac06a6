// Input choices: the input page's pair, couplings, offsets, impedance and start modes, and those
// that the board is asked about: differential inputs, the option menu's channel,
// the impedance's gains, the external trigger's gains, the board's own input range, and where
// it puts the trigger in the block.
#include "Classes/number_text.h"
#include "engine/ConfigKeys.h"
#include "engine/InputSettings.h"
#include "engine/TypedValues.h"
#include "engine/session/Session.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <algorithm>
#include <string>

void Session::ChannelPairChosen(int pair)
{
    State.ChannelPair = std::max(pair, 0);
}

void Session::CouplingChosen(int input, int coupling)
{
    // Couplings are stored two to a pair, at 2 × pair + input: the second input of pair 1 lands at
    // index 3.
    State.InputCoupling[2 * ShownChannelPair(State) + input] = coupling;
}

void Session::OffsetTyped(int input, const std::string& text)
{
    State.InputOffset[2 * ShownChannelPair(State) + input] = LeadingInteger(text);
}

void Session::TakeImpedance(int impedance)
{
    for (int& each : State.InputImpedance)
        each = impedance;
    State.DefaultImpedance = impedance;
    // A nonzero impedance resets every input's coupling to 0, while impedance 0 leaves the
    // couplings as they were; each input's impedance and the default take the value either way.
    if (impedance != 0) {
        for (int& coupling : State.InputCoupling)
            coupling = 0;
    }
}

void Session::BurstModeChosen(bool burst)
{
    State.PackMode = burst ? 1 : 0;
    BurstModeChanged();
}

void Session::BurstModeChanged()
{
    // The board is always marked for re-initialisation, but ParametersChanged runs only during a
    // run; otherwise the new mode waits for the next start.
    State.ReinitRequired = 1;
    if (State.Running)
        ParametersChanged();
}

void Session::BurstRateChosen(int rate)
{
    State.BurstRate = static_cast<float>(rate);
    BurstModeChanged();
}

void Session::ExternalStartChosen(bool external)
{
    State.ExternalStart = external ? 1 : 0;
    State.ReinitRequired = 1;
    // An external start hides the rate slider, so the rate can only be typed.
    if (State.ExternalStart)
        State.RateSliderShown = 0;
    ParametersChanged();
}

void Session::DifferentialChosen(bool differential)
{
    State.Differential = differential ? 1 : 0;
    // The board is asked only when it offers differential inputs; the setting itself is kept
    // either way, and the channel lists are rebuilt from it.
    if (State.HasDifferential && State.ADC) {
        int asked = State.Differential;
        State.ADC->Param(ADCP_DIFFERENTIAL, &asked);
    }
    BuildChannelLists();
    if (State.PerChannelGains)
        view_.BuildGainFrames();
    // The combos and sliders are refilled only in mode 0, or in mode 1 when the board reports
    // ADCCAP_ALL_CHANNELS; first 0 and count 1 are the starting values FillChannelCombos may
    // change, and the count then sizes both sliders.
    if (State.DeviceMode == 0 || (State.DeviceMode == 1 && (State.DeviceCaps & ADCCAP_ALL_CHANNELS))) {
        int first = 0;
        int count = 1;
        FillChannelCombos(&first, &count);
        UpdateFreqTrackBar(count);
        UpdateSizeTrackBar(count);
    }
    State.ReinitRequired = 1;
    ParametersChanged();
}

// The next Go applies the options.
void Session::DeviceOptionChosen(bool externalClock, bool firstSecondChannel)
{
    State.ExternalClock = externalClock ? 1 : 0;
    if (firstSecondChannel && State.ADC) {
        // The board's gains may depend on the channel chosen.
        State.GainList = nullptr;
        State.GainCount = 0;
        int* list = nullptr;
        int count = 0;
        const bool listed = State.ADC->Param(ADCP_GAIN_LIST, &list) > 0;
        const bool counted = State.ADC->Param(ADCP_GAIN_COUNT, &count) > 0;
        const bool found = listed && counted && list && count > 0;
        if (found) {
            State.GainList = list;
            // A longer answer is cut to its first kMaxListEntries gains.
            State.GainCount = std::min(count, kMaxListEntries);
        }
        TakeGainChoice(found);
        view_.UpdateWindow();
    }
    State.ReapplyPending = 1;
}

void Session::ImpedanceGainsChosen(int impedance)
{
    if (!State.ADC)
        return;
    TakeGainChoice(ReadImpedanceGains(State, State.ADC, impedance));
    TakeTypedInputRange(false);
    Check(true);
}

void Session::FillExtSyncGains(int input)
{
    // Cleared first, so a board without the sync-gain flag, or one that answers nothing, leaves no
    // list.
    State.ExtSyncGain = nullptr;
    State.ExtSyncGainCount = 0;
    if (!State.ADC || !State.ExtCaps || !(State.ExtCaps[8] & ADCEXT_EXT_SYNC_GAIN))
        return;
    const auto ask = [this](int countCode, int listCode) {
        int count = 0;
        int* list = nullptr;
        if (State.ADC->Param(countCode, &count) > 0 && State.ADC->Param(listCode, &list) > 0 && list && count > 0) {
            State.ExtSyncGain = list;
            State.ExtSyncGainCount = std::min(count, kMaxListEntries);
        }
    };
    if (input == 0)
        ask(ADCP_SYNC_GAIN_COUNT_0, ADCP_SYNC_GAIN_LIST_0);
    else
        ask(ADCP_SYNC_GAIN_COUNT_1, ADCP_SYNC_GAIN_LIST_1);
    // The input's own codes are tried first, then the shared pair; the index resets and the sync
    // page shows only when some list was found.
    if (!State.ExtSyncGain)
        ask(ADCP_SYNC_GAIN_COUNT, ADCP_SYNC_GAIN_LIST);
    if (State.ExtSyncGain) {
        State.ExtSyncGainIndex = 0;
        view_.ShowSyncPage();
    }
}

bool Session::TakeBoardInputRange()
{
    if (!State.ADC)
        return false;
    // 1.0 stands if the board does not answer; the second range starts as a copy of the first for
    // the same reason.
    State.DeviceRange = 1.0f;
    State.ADC->Param(ADCP_INPUT_RANGE, &State.DeviceRange);
    State.DeviceRange2 = State.DeviceRange;
    State.ADC->Param(ADCP_INPUT_RANGE2, &State.DeviceRange2);
    State.InputRange = State.DeviceRange;
    // With a gain list and a nonzero gain, a range of 10 at gain 4 gives 2.5 units per code;
    // otherwise the range itself.
    State.UnitsPerCode =
        State.AppliedGain != 0 && State.GainList ? State.InputRange / State.AppliedGain : State.InputRange;
    return true;
}

void Session::InputRangeModeChosen(bool manual)
{
    State.ManualInputRange = manual ? 1 : 0;
    // Automatic mode takes the board's range, clears the listed choice to -1 and types the range
    // into the edit; manual mode leaves the values as they are.
    if (!manual && TakeBoardInputRange()) {
        State.ChosenRangeIndex = -1;
        State.TypedRangeText = FixedFloatDigits(State.DeviceRange);
        view_.InvalidatePlot();
    }
    view_.ShowInputRanges();
}

int Session::BoardPrehistory()
{
    int answered = 0;
    if (State.ADC)
        State.ADC->Param(ADCP_PREHISTORY, &answered);
    return answered;
}

int Session::PrehistoryStep()
{
    int step = 0;
    // Any zero answer or step of 0 or less gives 0, as does a session without a board.
    if (State.ADC && State.ADC->Param(ADCP_PREHISTORY_STEP, &step) && step > 0)
        return step;
    return 0;
}
