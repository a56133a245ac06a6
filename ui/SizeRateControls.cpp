/*
 * Wires the size and rate groups' slide, pick, typed and swap callbacks to the matching Session
 * operations, each followed by showing both groups from the records. The Show methods redraw
 * captions, boxes and slider ticks when the session asks. state_ is the session's own State, so
 * every Show reads what the last operation left there. The session and both groups are held by
 * reference, so they must outlive this object.
 */
#include "ui/SizeRateControls.h"

#include "engine/ToolBarSliders.h"
#include "ui/RateText.h"
#include "ui/SessionCallbacks.h"
#include "ui/toolbar/SizeRateGroups.h"

#include <algorithm>

SizeRateControls::SizeRateControls(Session& session, SizeGroup& size, RateGroup& rate)
    : session_(session), state_(session.State), size_(size), rate_(rate)
{
    // showing wraps a Session member function so that the group's callback calls it with the
    // group's values and then runs Show().
    const auto showing = [this](auto operation) { return ThenShow(session_, operation, [this] { Show(); }); };
    size.OnSlid = showing(&Session::SizeSlid);
    size.OnPicked = showing(&Session::SizePicked);
    // A size taken in multi-record mode is refused, and that refusal has shown the packets' size
    // in the box.
    size.OnTyped = [this](const std::string& typed) {
        // size holds SizeTyped's result; when it is false, or when the mode is not multi-record,
        // the box is rewritten with the block size in force.
        const bool size = session_.SizeTyped(typed);
        Show();
        if (!size || !state_.MultiRecord)
            ShowSizeInForce();
    };
    size.OnSwapped = [this] {
        session_.SizeEntrySwapped();
        Show();
        ShowSizeInForce();
    };
    rate.OnSlid = showing(&Session::RateSlid);
    rate.OnPicked = showing(&Session::RatePicked);
    rate.OnTyped = [this](const std::string& typed) {
        session_.RateTyped(typed);
        Show();
        ShowRateInForce();
    };
    rate.OnSwapped = [this] {
        session_.RateEntrySwapped();
        ShowRateBox();
    };
}

void SizeRateControls::ShowRateBox()
{
    Show();
    ShowRateInForce();
}

void SizeRateControls::Show()
{
    size_.Show(state_);
    rate_.Show(state_);
}

void SizeRateControls::ShowSizeInForce()
{
    size_.ShowInForce(QString::number(state_.BlockSize));
}

void SizeRateControls::ShowRateInForce()
{
    rate_.ShowInForce(RateText(state_.Language, RateInBox(state_)));
}

void SizeRateControls::Offer(bool offered)
{
    size_.Offer(offered);
    rate_.Offer(offered);
}

std::vector<ControlText> SizeRateControls::LanguageTexts()
{
    return {{&size_, {"Size", "Размер"}}, {&rate_, {"Freq", "Частота"}}};
}

void SizeRateControls::ShowSizeAndRate(int size, float rate)
{
    size_.ShowCaption(size, state_.Language);
    size_.ShowInForce(QString::number(size));
    if (rate == 0.0f)
        return;
    rate_.ShowCaption(rate, state_.Language);
    ShowRateInForce();
}

void SizeRateControls::ShowSizeSliderPosition()
{
    size_.Show(state_);
}

void SizeRateControls::ShowRateSliderRange()
{
    // Ticks fall every tenth of the range and are never fewer than 1 apart: a maximum of 50 gives
    // 5, and a maximum of 5 gives 1.
    rate_.ShowTicks(std::max(state_.RateSliderMax / 10, 1));
    rate_.Show(state_);
}

void SizeRateControls::ShowSizeSliderRange()
{
    // A SizeSliderMax of 256 gives a step of 8. Below 32 the tick frequency stays 1, while step is
    // passed on as 0.
    const int step = state_.SizeSliderMax / 32;
    size_.ShowTicks(std::max(step, 1), step);
    size_.Show(state_);
}

void SizeRateControls::ShowRateSlider(int tickFrequency)
{
    rate_.ShowTicks(tickFrequency);
    rate_.Show(state_);
}

void SizeRateControls::ShowSizeSlider()
{
    if (state_.SizeList) {
        size_.ShowTicks(1, 1);
        size_.Show(state_);
        return;
    }
    // Without a size list, ticks fall every sixteenth of MaxBlockSize (4096 for 65536), and the
    // box shows the block size in force.
    size_.ShowTicks(state_.MaxBlockSize / 16);
    size_.Show(state_);
    ShowSizeInForce();
}
