/*
 * Pins ISaveFile to its binary layout: each listed method must sit at a fixed virtual-table slot,
 * and each DataFileFormat enumerator must keep its stored number.
 */
#include "quorvi/ISaveFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Under the Itanium C++ ABI a pointer to a virtual member is two words, the first holding 1 plus
// the byte offset of its table entry; with 8-byte pointers Create's offset 48 gives 49, and (49 −
// 1) / 8 = slot 6.
template <typename Member> std::ptrdiff_t SlotOf(Member member)
{
    struct {
        std::uintptr_t ptr;
        std::ptrdiff_t adjust;
    } rep;
    static_assert(sizeof(rep) == sizeof(member));
    std::memcpy(&rep, &member, sizeof(rep));
    return static_cast<std::ptrdiff_t>((rep.ptr - 1) / sizeof(void*));
}

TEST(ISaveFileContract, SlotsAreInTableOrder)
{
    EXPECT_EQ(SlotOf(&ISaveFile::Unused0), 0);
    EXPECT_EQ(SlotOf(&ISaveFile::Release), 1);
    EXPECT_EQ(SlotOf(&ISaveFile::SetParam), 2);
    EXPECT_EQ(SlotOf(&ISaveFile::Create), 6);
    EXPECT_EQ(SlotOf(&ISaveFile::SetColumns), 7);
    EXPECT_EQ(SlotOf(&ISaveFile::WriteBlock16), 9);
    EXPECT_EQ(SlotOf(&ISaveFile::WriteFloatRow), 11);
    EXPECT_EQ(SlotOf(&ISaveFile::WriteDoubleRows), 13);
    EXPECT_EQ(SlotOf(&ISaveFile::Close), 14);
}

TEST(ISaveFileContract, FormatCodesAreTheStoredOnes)
{
    EXPECT_EQ(static_cast<int>(DataFileFormat::Raw), 1);
    EXPECT_EQ(static_cast<int>(DataFileFormat::Text), 2);
    EXPECT_EQ(static_cast<int>(DataFileFormat::Csv), 3);
    EXPECT_EQ(static_cast<int>(DataFileFormat::Wav), 4);
    EXPECT_EQ(static_cast<int>(DataFileFormat::Asc), 5);
}

}  // namespace
