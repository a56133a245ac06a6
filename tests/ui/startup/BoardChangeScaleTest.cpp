// The volts axis after the board is changed in the device list: it must be the new board's
// own, the same as when the program starts on that board.
#include "tests/support/controls.h"
#include "tests/ui/startup/StartedProgram.h"

namespace {

struct BoardScale {
    const char* board;     // key under Drivers\1.0
    const char* previous;  // the board chosen before it
    float volts;           // the board's input range
};

void PrintTo(const BoardScale& scale, std::ostream* out)
{
    *out << scale.previous << " to " << scale.board;
}

class BoardChangeScale : public testing::TestWithParam<BoardScale> {
protected:
    void SetUp() override
    {
        SetStatusPauseMs(0);
        for (const char* preset : {"A", "B", "C", "D", "E"})
            registry.AddBoardSwitch(preset, "\"TimeScalePercent\"=dword:00000000");
    }

    // Starts on the board with the Y axis in volts.
    static std::unique_ptr<TMainWindowForm> StartOn(const std::string& board)
    {
        return StartProgramOn(board, "YScale = 1\r\n");
    }

    // The top of the Y axis as the plot is painted after one block.
    static float PaintedAxisTop(TMainWindowForm& form)
    {
        ClickTo(Control<TSpeedButton>(&form, "SpdBtnSingle"), true);
        form.session().ToggleRun();
        EXPECT_TRUE(ProcessEventsUntil([&] { return form.State.DataValid != 0 && !form.State.Running; }, 5000));
        form.State.View.Y1 = 0.0f;
        form.centralWidget()->repaint();
        return form.State.View.Y1;
    }

    StartupRegistry registry;
    TestDialogResponder dialogs;
};

TEST_P(BoardChangeScale, FollowsTheNewBoardsRange)
{
    const BoardScale& scale = GetParam();
    float fresh = 0.0f;
    {
        auto form = StartOn(scale.board);
        ASSERT_NE(form, nullptr);
        fresh = PaintedAxisTop(*form);
    }
    auto form = StartOn(scale.previous);
    ASSERT_NE(form, nullptr);
    PaintedAxisTop(*form);
    ChooseBoard(*form, scale.board);
    ASSERT_EQ(form->State.DeviceReady, 1);
    const float changed = PaintedAxisTop(*form);

    EXPECT_FLOAT_EQ(fresh, scale.volts);
    EXPECT_FLOAT_EQ(changed, scale.volts);
    EXPECT_FLOAT_EQ(form->State.InputRange, scale.volts);
    const int selected = Control<TComboBox>(form->Settings, "ComboBoxSencivity")->ItemIndex();
    ASSERT_GE(selected, 0);
    EXPECT_FLOAT_EQ(form->State.RangeList[selected], scale.volts);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardChangeScale,
    testing::Values(BoardScale{"SimBoardA", "SimBoardD", 5.0f}, BoardScale{"SimBoardB", "SimBoardA", 1.0f},
                    BoardScale{"SimBoardC", "SimBoardA", 2.5f}, BoardScale{"SimBoardD", "SimBoardC", 10.0f},
                    BoardScale{"SimBoardE", "SimBoardA", 5.0f}, BoardScale{"SimBoardE", "SimBoardB", 5.0f}));

}  // namespace
