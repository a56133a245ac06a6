// The acquisition tool bar of the started program after the changes a user makes: the tool
// bar keeps every group in sight at the window's default width.
#include "tests/ui/startup/StartedProgram.h"

#include <QToolBar>
#include <QToolButton>

namespace {

struct GroupsCase {
    const char* board;      // the board before the file
    bool resizedOnTheFile;  // the window resized while the file's data are shown, else on the board
};

void PrintTo(const GroupsCase& c, std::ostream* out)
{
    *out << c.board << (c.resizedOnTheFile ? ", resized on the file" : ", resized on the board");
}

class ToolBarGroups : public StartedProgram, public testing::WithParamInterface<GroupsCase> {
protected:
    // Wider by a little and back, as a user drags the window's edge.
    static void ResizeAndBack(TMainWindowForm& form)
    {
        const int width = form.width();
        form.resize(width + 40, form.height());
        ProcessEventsFor(20);
        form.resize(width, form.height());
        ProcessEventsFor(20);
    }
};

TEST_P(ToolBarGroups, StayInSightAtTheDefaultWidthAfterFileDataAndBoardA)
{
    const GroupsCase& c = GetParam();
    auto form = StartProgramOn(c.board);
    ASSERT_NE(form, nullptr);
    const int width = form->width();
    if (!c.resizedOnTheFile)
        ResizeAndBack(*form);
    ReadRawFile(*form, 8192, 1, 5000.0f);
    ASSERT_EQ(form->State.DeviceMode, 2);
    if (c.resizedOnTheFile)
        ResizeAndBack(*form);
    ChooseBoard(*form, "SimBoardA");
    ASSERT_EQ(form->State.DeviceReady, 1);
    ProcessEventsFor(50);

    EXPECT_EQ(form->width(), width);
    const auto* overflow = form->ToolBar1->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(overflow->isVisible());
    for (const QGroupBox* group :
         {form->GroupBoxSize, form->GroupBoxFreq, form->GroupBoxCh, form->GroupBoxFFT, form->GroupBoxGain}) {
        EXPECT_TRUE(group->isVisible()) << group->title().toStdString();
        EXPECT_LE(group->geometry().right(), form->ToolBar1->contentsRect().right()) << group->title().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, ToolBarGroups,
                         testing::Values(GroupsCase{"SimBoardB", false}, GroupsCase{"SimBoardD", true}));

}  // namespace
