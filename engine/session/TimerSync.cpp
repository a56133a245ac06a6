// The board's timers: whether the board takes the record with their dividers, each timer's
// mode, and the dividers and the resulting rate as typed on the timer page.
#include "Classes/number_text.h"
#include "engine/ConfigRanges.h"
#include "engine/TypedValues.h"
#include "engine/session/Session.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The rate the timers may give at most, in Hz.
constexpr double kMaxTimerRate = 1e9;

}  // namespace

void Session::TimerUseChosen(bool use)
{
    State.UseTimerRecord = use ? 1 : 0;
    State.UseTimerSettings = State.UseTimerRecord;
    // Leaving the timer settings changes the board's record as much as taking them does.
    if (!State.UseTimerSettings)
        State.ReinitRequired = 1;
    ParametersChanged();
}

void Session::CounterModeChosen(int counter, int mode)
{
    if (counter < 0 || counter >= static_cast<int>(std::size(State.CounterMode)))
        return;
    State.CounterMode[counter] = mode;
    ApplyTimerDividers();
}

void Session::ApplyTimerDividers()
{
    for (int i = 0; i < static_cast<int>(std::size(State.TimerDelay)); ++i) {
        State.TimerDelay[i] = std::clamp(LeadingInteger(State.TypedTimerDelay[i]), key_range::TimerDelay.Min(),
                                         key_range::TimerDelay.Max());
        State.TypedTimerDelay[i] = std::to_string(State.TimerDelay[i]);
    }
    const double rate = std::clamp(LeadingDecimal(State.TypedTimerRate), 0.0, kMaxTimerRate);
    State.ResultingSampRate = static_cast<float>(rate);
    State.TypedTimerRate = FixedFloatDigits(State.ResultingSampRate);
    TimerUseChosen(State.UseTimerRecord != 0);
}
