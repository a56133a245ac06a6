#pragma once
// The main window against the recording test driver, with the size and rate track bars
// in use as the program starts.
#include "tests/ui/MainWindowFixture.h"

class ControlsFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        form->State.RateSliderShown = 1;
        form->State.SizeSliderShown = 1;
        UseBoard(1);
        form->State.DeviceChannels = 8;
        form->State.ToChannel = 0;
    }

    float LastRequestedRate() const { return adc.LastInit().record.type1.rate; }
    int LastRequestedSamples() const { return adc.LastInit().record.type1.samples; }
};
