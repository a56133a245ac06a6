/*
 * Tests MSimpleList, a growable array whose public fields data, count, capacity and growthStep are
 * checked directly. Capacity grows and shrinks in units of growthStep, and emptying the list by
 * Delete or Truncate can free its array entirely. Failures are thrown as a plain int: 1 for a
 * failed allocation, 2 for a full list that cannot grow, and 3 for an index outside the items.
 */
#include "Classes/mlist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <typename T> std::vector<T> Items(const MSimpleList<T>& list)
{
    // Copies only the items in use, ignoring spare capacity.
    return std::vector<T>(list.data, list.data + list.count);
}

void Fill(MSimpleList<int>& list, int n)
{
    for (int i = 0; i < n; ++i)
        list.Add(i);
}

// Runs the operation and returns the int it throws, or 0 when nothing is thrown; other exception
// types propagate.
int CodeOf(auto&& operation)
{
    try {
        operation();
    } catch (int code) {
        return code;
    }
    return 0;
}

TEST(SimpleList, StartsEmptyWithStepSixteen)
{
    MSimpleList<int> list;
    EXPECT_EQ(list.data, nullptr);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 0);
    EXPECT_EQ(list.growthStep, 16);
}

TEST(SimpleList, AddGrowsByOneStepWhenFull)
{
    MSimpleList<int> list;
    std::vector<int> capacities;
    for (int i = 0; i < 17; ++i) {
        list.Add(i * 10);
        capacities.push_back(list.capacity);
    }
    EXPECT_EQ(capacities.front(), 16);
    EXPECT_EQ(capacities[15], 16);
    // The 17th add finds all 16 slots full and grows by one step to 32.
    EXPECT_EQ(capacities[16], 32);
    EXPECT_EQ(list.count, 17);
    EXPECT_EQ(list[16], 160);
}

TEST(SimpleList, DeleteReleasesOneStepOnlyWhenItemsStillFit)
{
    MSimpleList<int> list;
    Fill(list, 17);
    // With 16 items left in capacity 32, the items fit in one step less, so capacity drops to 16.
    list.Delete(0);
    EXPECT_EQ(list.count, 16);
    EXPECT_EQ(list.capacity, 16);
    while (list.count > 1)
        list.Delete(list.count - 1);
    // One item does not fit in capacity 16 minus the step, which is 0, so the array stays until
    // the last delete.
    EXPECT_EQ(list.capacity, 16);
    list.Delete(0);
    EXPECT_EQ(list.capacity, 0);
    EXPECT_EQ(list.data, nullptr);
}

TEST(SimpleList, DeleteMovesLaterItemsDown)
{
    MSimpleList<int> list;
    Fill(list, 5);
    list.Delete(1);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 2, 3, 4}));
}

struct InsertCase {
    int index;
    std::vector<int> expected;
};

class SimpleListInsert : public testing::TestWithParam<InsertCase> { };

TEST_P(SimpleListInsert, PlacesValueAtClampedIndex)
{
    MSimpleList<int> list;
    Fill(list, 3);
    // An index below 0 inserts at the front, and one past the count appends.
    list.Insert(GetParam().index, 9);
    EXPECT_EQ(Items(list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Indexes, SimpleListInsert,
                         testing::Values(InsertCase{-5, {9, 0, 1, 2}}, InsertCase{0, {9, 0, 1, 2}},
                                         InsertCase{1, {0, 9, 1, 2}}, InsertCase{3, {0, 1, 2, 9}},
                                         InsertCase{99, {0, 1, 2, 9}}));

TEST(SimpleList, InsertIntoFullListGrowsAndKeepsOrder)
{
    MSimpleList<int> list;
    list.growthStep = 2;
    Fill(list, 4);
    ASSERT_EQ(list.capacity, 4);
    list.Insert(0, 7);
    EXPECT_EQ(list.capacity, 6);
    EXPECT_EQ(Items(list), (std::vector<int>{7, 0, 1, 2, 3}));
}

TEST(SimpleList, DeleteOutsideItemsChangesNothing)
{
    for (int index : {-1, 3, 100}) {
        MSimpleList<int> list;
        Fill(list, 3);
        list.Delete(index);
        EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2})) << index;
        EXPECT_EQ(list.capacity, 16) << index;
    }
}

TEST(SimpleList, IndexOutsideItemsThrowsThree)
{
    MSimpleList<int> list;
    Fill(list, 3);
    const MSimpleList<int>& constant = list;
    for (int index : {-1, 3, 16}) {
        // Both the writable and the const index throw 3 for -1 and 3. They also throw for 16,
        // which lies inside the capacity but outside the items.
        EXPECT_EQ(CodeOf([&] { list[index] = 1; }), 3) << index;
        EXPECT_EQ(CodeOf([&] { (void)constant[index]; }), 3) << index;
    }
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2}));
}

TEST(SimpleList, IndexGivesWritableItem)
{
    MSimpleList<float> list;
    list.Add(1.5f);
    list[0] = 2.5f;
    EXPECT_EQ(list[0], 2.5f);
}

TEST(SimpleList, IndexOfFindsFirstExactMatch)
{
    MSimpleList<float> list;
    EXPECT_EQ(list.IndexOf(1.0f), -1);
    for (float v : {0.5f, 1.0f, 0.1f, 1.0f})
        list.Add(v);
    EXPECT_EQ(list.IndexOf(1.0f), 1);
    EXPECT_EQ(list.IndexOf(0.1f), 2);
    // The comparison is exact, so a float differing in its last bits is not found.
    EXPECT_EQ(list.IndexOf(0.1f + 1e-7f), -1);
}

TEST(SimpleList, GrowAddsWholeStepsAndNeverShrinks)
{
    MSimpleList<int> list;
    // Grow sets count to 40 and rounds capacity up to a multiple of the step, 48. Later calls
    // never lower count or capacity.
    list.Grow(40);
    EXPECT_EQ(list.capacity, 48);
    EXPECT_EQ(list.count, 40);
    list.Grow(5);
    EXPECT_EQ(list.capacity, 48);
    EXPECT_EQ(list.count, 40);
    list.Grow(45);
    EXPECT_EQ(list.capacity, 48);
    EXPECT_EQ(list.count, 45);
}

TEST(SimpleList, GrowWithoutStepAllocatesExactly)
{
    MSimpleList<int> list;
    list.growthStep = 0;
    list.Grow(7);
    EXPECT_EQ(list.capacity, 7);
    EXPECT_EQ(list.count, 7);
}

TEST(SimpleList, GrowKeepsExistingItems)
{
    MSimpleList<int> list;
    Fill(list, 3);
    list.Grow(20);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(list[2], 2);
}

struct TruncateCase {
    int n;
    int count;
    int capacity;
};

class SimpleListTruncate : public testing::TestWithParam<TruncateCase> { };

TEST_P(SimpleListTruncate, ReleasesAtMostOneStep)
{
    MSimpleList<int> list;
    Fill(list, 40);
    ASSERT_EQ(list.capacity, 48);
    list.Truncate(GetParam().n);
    EXPECT_EQ(list.count, GetParam().count);
    EXPECT_EQ(list.capacity, GetParam().capacity);
    EXPECT_EQ(list.data == nullptr, list.capacity == 0);
}

// Starting from 40 items in 48 slots: cutting to 35 frees nothing, since 35 does not fit in 32.
// Cutting to 32 frees one step. Cutting to 0 or below still frees only one step, leaving 32.
INSTANTIATE_TEST_SUITE_P(Lengths, SimpleListTruncate,
                         testing::Values(TruncateCase{50, 40, 48}, TruncateCase{40, 40, 48}, TruncateCase{35, 35, 48},
                                         TruncateCase{32, 32, 32}, TruncateCase{0, 0, 32}, TruncateCase{-3, 0, 32}));

TEST(SimpleList, TruncateOfSmallListReleasesArray)
{
    MSimpleList<int> list;
    Fill(list, 5);
    // Five items sit in 16 slots, so dropping one step reaches zero and the array is released.
    list.Truncate(-3);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 0);
    EXPECT_EQ(list.data, nullptr);
}

TEST(SimpleList, SetCapacityKeepsItemsAndCutsCount)
{
    MSimpleList<int> list;
    Fill(list, 10);
    list.SetCapacity(4);
    EXPECT_EQ(list.capacity, 4);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2, 3}));
    list.SetCapacity(0);
    EXPECT_EQ(list.data, nullptr);
    EXPECT_EQ(list.count, 0);
}

TEST(SimpleList, FailedAllocationThrowsOneAndLeavesListEmptyAndUsable)
{
    MSimpleList<int> list;
    Fill(list, 3);
    // A negative capacity makes allocation fail. The list is left empty with no array, and Add
    // still works afterwards.
    EXPECT_EQ(CodeOf([&] { list.SetCapacity(-1); }), 1);
    EXPECT_EQ(list.data, nullptr);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 0);
    list.Add(5);
    EXPECT_EQ(Items(list), (std::vector<int>{5}));
}

TEST(SimpleList, FullListWithoutPositiveStepThrowsTwoAndKeepsItems)
{
    // With a step of 0 or below, an empty list cannot take its first item and a full one cannot
    // grow. The throw leaves items and capacity unchanged.
    for (int step : {0, -4}) {
        MSimpleList<int> list;
        list.growthStep = step;
        EXPECT_EQ(CodeOf([&] { list.Add(1); }), 2) << step;
        EXPECT_EQ(list.count, 0);

        list.SetCapacity(2);
        list.Add(1);
        list.Add(2);
        EXPECT_EQ(CodeOf([&] { list.Add(3); }), 2) << step;
        EXPECT_EQ(CodeOf([&] { list.Insert(0, 3); }), 2) << step;
        EXPECT_EQ(Items(list), (std::vector<int>{1, 2})) << step;
        EXPECT_EQ(list.capacity, 2) << step;
    }
}

struct Row {
    int value;
};

TEST(SimpleList, PointerItemsArePointerSized)
{
    // The item slots of a pointer list are exactly pointer-sized, checked at compile time.
    static_assert(sizeof(*MSimpleList<Row*>().data) == sizeof(void*));
    Row a{1}, b{2};
    MSimpleList<Row*> rows;
    rows.Add(&a);
    rows.Add(&b);
    EXPECT_EQ(rows[1]->value, 2);
    rows.Truncate(1);
    EXPECT_EQ(rows[0], &a);
}

}  // namespace
