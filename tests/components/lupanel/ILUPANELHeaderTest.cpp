/*
 * Checks that the ILUPANEL interface keeps its virtual functions in the expected table slots, and
 * that PlotView::AxisRecord returns its six fields in declaration order.
 */
#include "quorvi/ILUPANEL.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Under the Itanium C++ ABI a pointer to a virtual member function holds 1 + the byte offset
// of its slot in the table.
template <typename Member> std::ptrdiff_t SlotOf(Member member)
{
    // Mirrors the two-word layout of a member function pointer: the function word and the
    // this-adjustment.
    struct {
        std::uintptr_t ptr;
        std::ptrdiff_t adjust;
    } rep;
    static_assert(sizeof(rep) == sizeof(member));
    std::memcpy(&rep, &member, sizeof(rep));
    // On a 64-bit build, slot 3 is stored as 1 + 3 * 8 = 25, and (25 - 1) / 8 gives 3 back.
    return static_cast<std::ptrdiff_t>((rep.ptr - 1) / sizeof(void*));
}

TEST(ILUPANELContract, SlotsAreInTableOrder)
{
    EXPECT_EQ(SlotOf(&ILUPANEL::Unused0), 0);
    EXPECT_EQ(SlotOf(&ILUPANEL::Release), 1);
    EXPECT_EQ(SlotOf(&ILUPANEL::SetStyle), 2);
    EXPECT_EQ(SlotOf(&ILUPANEL::Param), 3);
    EXPECT_EQ(SlotOf(&ILUPANEL::Paint), 4);
    EXPECT_EQ(SlotOf(&ILUPANEL::DrawTraces), 5);
    EXPECT_EQ(SlotOf(&ILUPANEL::Unused6), 6);
    EXPECT_EQ(SlotOf(&ILUPANEL::DrawSpectrum), 7);
    EXPECT_EQ(SlotOf(&ILUPANEL::EndPaint), 8);
    EXPECT_EQ(SlotOf(&ILUPANEL::MouseMove), 9);
    EXPECT_EQ(SlotOf(&ILUPANEL::MouseButton), 10);
}

TEST(ILUPANELContract, AxisRecordFollowsFieldOrder)
{
    PlotView view{};
    view.X0 = 1;
    view.X1 = 2;
    view.Y0 = 3;
    view.Y1 = 4;
    view.Raw0 = 5;
    view.Raw1 = 6;
    EXPECT_EQ(view.AxisRecord(), (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
