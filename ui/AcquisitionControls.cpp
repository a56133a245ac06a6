// The acquisition-parameter controls of the tool bar. Until their handlers come, the
// requested rate, size and channel range stay as the engine's state holds them.
#include "ui/MainWindowForm.h"

#include <algorithm>

void TMainWindowForm::GetFreqSetting(float*, int*)
{
}

void TMainWindowForm::GetSizeSetting(int*, int*)
{
}

void TMainWindowForm::FillChannelCombos(int* first, int* count)
{
    *first = std::min(FromChannel, ToChannel);
    *count = std::max(FromChannel, ToChannel) - *first + 1;
}

void TMainWindowForm::UpdateFreqTrackBar(int)
{
}

void TMainWindowForm::UpdateSizeTrackBar(int)
{
}

void TMainWindowForm::UpdateSizeFreqCaptions(int, float rate)
{
    if (rate != 0.0f)
        HeaderRate = rate;
}
