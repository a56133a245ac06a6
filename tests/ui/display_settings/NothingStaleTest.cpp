// What the plot shows when no block has come in: a start in spectrum mode. The plot paints
// through a display that records what it is handed, so a paint that never came is missed, not
// made by the test.
#include "tests/support/recording_display.h"
#include "tests/ui/display_settings/DisplayOnBoard.h"

namespace {

class NothingStale : public DisplayOnBoard {
protected:
    void TearDown() override
    {
        if (form && recording) {
            form->State.Display = plain;
            form->State.DisplayAA = smooth;
        }
        DisplayOnBoard::TearDown();
    }

    // From now on the plot paints through the recording display.
    void RecordThePlot()
    {
        plain = form->State.Display;
        smooth = form->State.DisplayAA;
        form->State.Display = &display;
        form->State.DisplayAA = nullptr;
        recording = true;
    }

    struct Painted {
        int paints = 0;
        std::array<float, 6> axis{};  // of the last paint
        std::string x, y;             // the units in force for it: the last ones handed before it
    };

    // What the paints from the call numbered `from` on showed.
    Painted PaintedSince(std::size_t from) const
    {
        Painted painted;
        std::string x, y;
        for (std::size_t i = 0; i < display.calls.size(); ++i) {
            const RecordingDisplay::Call& call = display.calls[i];
            if (call.name == "Param" && call.code == DISP_X_UNIT)
                x = call.unit;
            if (call.name == "Param" && call.code == DISP_Y_UNIT)
                y = call.unit;
            if (call.name == "Paint" && i >= from) {
                ++painted.paints;
                painted.axis = call.axis;
                painted.x = x;
                painted.y = y;
            }
        }
        return painted;
    }

    RecordingDisplay display;
    ILUPANEL* plain = nullptr;
    ILUPANEL* smooth = nullptr;
    bool recording = false;
};

TEST_F(NothingStale, StartInSpectrumModeShowsTheSpectrumAxesBeforeTheFirstBlock)
{
    Start("A", std::string(DisplayOnBoard::kBoardA) + "AnalisysMode = 1 ;\r\n");
    ASSERT_EQ(form->State.DataValid, 0);
    RecordThePlot();

    plot->repaint();

    const Painted painted = PaintedSince(0);
    ASSERT_EQ(painted.paints, 1);
    EXPECT_FLOAT_EQ(painted.axis[0], 0.0f);
    EXPECT_FLOAT_EQ(painted.axis[1], 2.5f);  // half of board A's 5 kHz
    EXPECT_FLOAT_EQ(painted.axis[2], -120.0f);
    EXPECT_FLOAT_EQ(painted.axis[3], 0.0f);
    EXPECT_EQ(painted.x, "kHz");
    EXPECT_EQ(painted.y, "dB");
}

}  // namespace
