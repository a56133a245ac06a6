// The upper tool bar's block size and sampling rate: a slider moved, a remembered value picked
// or a value typed, taken through the check or refused, and the status notice that tells a
// typed value the board set otherwise.
#include "engine/ConfigKeys.h"
#include "engine/Parameters.h"
#include "engine/ToolBarSliders.h"
#include "engine/TypedValues.h"
#include "engine/session/Session.h"
#include "platform/message_box_flags.h"

#include <string>

namespace {

// A rate picked or typed on a board with a rate list is asked just below, so that the board
// takes the listed rate itself rather than the next one above.
constexpr float kRateListBias = 0.1f;

constexpr LocalText kSizeSetByMultiRecord{"Multi-record mode is in use.\nThe size cannot be set here.",
                                          "Используется режим мультизаписи.\nНевозможно установить размер здесь."};
constexpr LocalText kSizeSetByMultiRecordCaption{"Attention", "Предупреждение"};
constexpr LocalText kSizeNotTaken{"Block size not changed: \"%1\" is no number of samples above 256",
                                  "Размер блока не изменён: «%1» не является числом отсчётов больше 256"};
constexpr LocalText kRateNotTaken{
    "Sampling rate not changed: \"%1\" is no rate (for example 100k, 2.5 kHz)",
    "Частота дискретизации не изменена: «%1» не является частотой (например, 100k, 2,5 кГц)"};
constexpr LocalText kSizeCorrected{"Block size \"%1\" set by the board to %2",
                                   "Размер блока «%1» изменён платой на %2"};
constexpr LocalText kRateCorrected{"Sampling rate \"%1\" set by the board to %2",
                                   "Частота дискретизации «%1» изменена платой на %2"};

template <typename T> bool Contains(const MSimpleList<T>& list, T value)
{
    for (int i = 0; i < list.count; ++i) {
        if (list[i] == value)
            return true;
    }
    return false;
}

// New values enter at the front; the oldest drops out beyond the limit.
template <typename T> void Remember(MSimpleList<T>& list, T value)
{
    if (Contains(list, value))
        return;
    list.Insert(0, value);
    if (list.count > RecentListLength)
        list.Delete(list.count - 1);
}

// A typed value reaches a board that checks it; without one (file data, no board ready) the
// value in force stays, and no board set anything.
bool BoardChecks(const MainWindowState& state)
{
    return state.ADC && state.DeviceReady;
}

}  // namespace

void Session::SizeSlid(int position)
{
    State.SizeSliderPosition = position;
    TakeSize(true);
}

void Session::SizePicked(int index)
{
    if (index < 0 || index >= State.UserBlockSizes.count)
        return;
    State.TypedBlockSize = State.UserBlockSizes[index];
    TakeSize(false);
}

bool Session::SizeTyped(const std::string& typed)
{
    const int size = LeadingBlockSize(typed);
    if (size <= kTypedBlockSizeFloor) {
        ReportTypedValue(kSizeNotTaken, typed);
        return false;
    }
    State.TypedBlockSize = size;
    EndTypedValueNotice();
    Check(true);
    Remember(State.UserBlockSizes, State.BlockSize);
    TakeSize(false);
    if (State.MultiRecord || !BoardChecks(State) || State.BlockSize == size)
        return true;
    const std::string inForce = std::to_string(State.BlockSize);
    ReportTypedValue(kSizeCorrected, typed, [inForce](int) { return inForce; });
    return true;
}

// In multi-record mode the packets make the size: the slider goes back to the listed size that
// holds them, and the captions show their size.
void Session::TakeSize(bool sizeChanged)
{
    State.ParamsDirty = 1;
    if (!State.MultiRecord) {
        ParametersChanged(sizeChanged);
        return;
    }
    view_.ShowMessage(kSizeSetByMultiRecord.For(State.Language), kSizeSetByMultiRecordCaption.For(State.Language),
                      MB_OK);
    view_.ShowMultiRecordPage();
    const int size = MultiRecordBlockSize(State);
    if (State.SizeList && State.SizeCount > 0)
        State.SizeSliderPosition = ListedSizeHolding(State, size).value_or(State.SizeSliderMax);
    ShowBlockSizeAndRate(size, 0.0f);
}

void Session::SizeEntrySwapped()
{
    State.SizeSliderShown = State.SizeSliderShown ? 0 : 1;
}

// A typed rate stays in force until the rate slider moves.
void Session::RateSlid(int position)
{
    State.RateSliderPosition = position;
    State.TypedRate = 0.0f;
    ParametersChanged();
}

void Session::RatePicked(int index)
{
    if (index < 0 || index >= State.UserRates.count)
        return;
    State.TypedRate = State.UserRates[index] - (State.RateList ? kRateListBias : 0.0f);
    ParametersChanged();
    State.RateSliderPosition = RateSliderPositionInForce(State);
}

void Session::RateTyped(const std::string& typed)
{
    const float rate = TypedSamplingRate(typed);
    if (rate <= 0.0f) {
        ReportTypedValue(kRateNotTaken, typed);
        return;
    }
    State.TypedRate = rate;
    EndTypedValueNotice();
    if (State.ExternalStart) {
        ParametersChanged();
        return;
    }
    if (State.RateList)
        State.TypedRate -= kRateListBias;
    Check(true);
    Remember(State.UserRates, State.SamplingRate);
    ParametersChanged();
    State.RateSliderPosition = RateSliderPositionInForce(State);
    // Told when the rate in force reads otherwise than the typed rate would.
    const float inForce = RateInBox(State);
    if (BoardChecks(State) && RateString(State.Language, inForce) != RateString(State.Language, rate)) {
        ReportTypedValue(kRateCorrected, typed,
                         [inForce](int language) { return RateString(language, inForce); });
    }
}

// With an external start the rate can only be typed.
void Session::RateEntrySwapped()
{
    if (State.ExternalStart && !State.RateSliderShown)
        return;
    State.RateSliderShown = State.RateSliderShown ? 0 : 1;
}

void Session::ReportTypedValue(const LocalText& text, const std::string& typed, const LocalizedText& inForce)
{
    typedValueNotice_ = [text, typed, inForce](int language) {
        return FormatText(text, language, {typed, inForce ? inForce(language) : std::string()});
    };
    view_.ShowStatus(typedValueNotice_, false);
}

void Session::EndTypedValueNotice()
{
    if (typedValueNotice_)
        view_.WithdrawStatus(typedValueNotice_);
    typedValueNotice_ = nullptr;
}
