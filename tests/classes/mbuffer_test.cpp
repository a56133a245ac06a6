/*
 * Exercises MVoidBuffer, a byte buffer that owns one heap block with separate size and capacity,
 * and MBufferTemplate, which counts the same block in short or float elements. Resize, Assign,
 * Attach and CopyFrom report success as a bool. On refusal they leave the existing block, size and
 * capacity untouched. Without keep, a large enough block is reused with its bytes left in place;
 * with keep, the block is reallocated to the exact size. Detach and Attach move ownership of a
 * malloc-compatible block into and out of the buffer.
 */
#include "Classes/mbuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// The full state of a buffer that holds no block: empty, not allocated, null data, and zero size
// and capacity.
void ExpectEmpty(const MVoidBuffer& buffer)
{
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_FALSE(buffer.IsAllocated());
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_EQ(buffer.GetCapacity(), 0);
}

// Writes byte i as i, wrapping past 255, so BytesCount can later prove which bytes survived.
void FillBytes(MVoidBuffer& buffer)
{
    auto* bytes = static_cast<unsigned char*>(buffer.GetData());
    for (int i = 0; i < buffer.GetSize(); ++i)
        bytes[i] = static_cast<unsigned char>(i);
}

// True when the first n bytes still hold the pattern FillBytes wrote.
bool BytesCount(const MVoidBuffer& buffer, int n)
{
    const auto* bytes = static_cast<const unsigned char*>(buffer.GetData());
    for (int i = 0; i < n; ++i)
        if (bytes[i] != static_cast<unsigned char>(i))
            return false;
    return true;
}

TEST(VoidBuffer, StartsEmpty)
{
    MVoidBuffer buffer;
    ExpectEmpty(buffer);
}

// Zero, negative and INT_MIN sizes are refused with either keep flag. An empty buffer stays empty,
// and a held 100-byte block keeps its address, size and capacity.
TEST(VoidBuffer, RefusesSizesBelowOne)
{
    for (bool keep : {false, true}) {
        for (int bytes : {0, -1, INT_MIN}) {
            MVoidBuffer empty;
            EXPECT_FALSE(empty.Resize(bytes, keep));
            ExpectEmpty(empty);

            MVoidBuffer held;
            ASSERT_TRUE(held.Resize(100, false));
            void* block = held.GetData();
            EXPECT_FALSE(held.Resize(bytes, keep));
            EXPECT_EQ(held.GetData(), block);
            EXPECT_EQ(held.GetSize(), 100);
            EXPECT_EQ(held.GetCapacity(), 100);
        }
    }
}

// Shrinking to 10 keeps the 1000-byte block and its contents. Growing back to 1000 then needs no
// allocation, and all 1000 bytes still match.
TEST(VoidBuffer, ResizeWithoutKeepReusesLargeEnoughBlock)
{
    MVoidBuffer buffer;
    ASSERT_TRUE(buffer.Resize(1000, false));
    FillBytes(buffer);
    void* block = buffer.GetData();
    ASSERT_TRUE(buffer.Resize(10, false));
    EXPECT_EQ(buffer.GetData(), block);
    EXPECT_EQ(buffer.GetSize(), 10);
    EXPECT_EQ(buffer.GetCapacity(), 1000);
    EXPECT_TRUE(BytesCount(buffer, 10));
    ASSERT_TRUE(buffer.Resize(1000, false));
    EXPECT_EQ(buffer.GetData(), block);
    EXPECT_TRUE(BytesCount(buffer, 1000));

    ASSERT_TRUE(buffer.Resize(10, false));
    // Only here does capacity drop to the size, and the first 10 bytes survive the move.
    EXPECT_TRUE(buffer.ShrinkToFit());
    EXPECT_EQ(buffer.GetSize(), 10);
    EXPECT_EQ(buffer.GetCapacity(), 10);
    EXPECT_TRUE(BytesCount(buffer, 10));
}

TEST(VoidBuffer, ResizeWithKeepReallocatesExactlyAndKeepsBytes)
{
    MVoidBuffer buffer;
    ASSERT_TRUE(buffer.Resize(1000, false));
    FillBytes(buffer);
    // With keep, shrinking from 1000 to 10 reallocates to exactly 10, and growing to 20 gives
    // capacity 20. Each step preserves the leading bytes.
    ASSERT_TRUE(buffer.Resize(10, true));
    EXPECT_EQ(buffer.GetSize(), 10);
    EXPECT_EQ(buffer.GetCapacity(), 10);
    EXPECT_TRUE(BytesCount(buffer, 10));
    ASSERT_TRUE(buffer.Resize(20, true));
    EXPECT_EQ(buffer.GetCapacity(), 20);
    EXPECT_TRUE(BytesCount(buffer, 10));
}

// Returns false both for an empty buffer and when capacity already equals size.
TEST(VoidBuffer, ShrinkToFitWithoutSpareRoomDoesNothing)
{
    MVoidBuffer buffer;
    EXPECT_FALSE(buffer.ShrinkToFit());
    ASSERT_TRUE(buffer.Resize(8, false));
    EXPECT_FALSE(buffer.ShrinkToFit());
    EXPECT_EQ(buffer.GetCapacity(), 8);
}

TEST(VoidBuffer, IsEmptyOnlyWithoutBlock)
{
    MVoidBuffer buffer;
    ASSERT_TRUE(buffer.Resize(1, false));
    EXPECT_FALSE(buffer.IsEmpty());
    EXPECT_TRUE(buffer.IsAllocated());
    // Free on an empty buffer is harmless, so calling it twice leaves the same empty state.
    buffer.Free();
    ExpectEmpty(buffer);
    buffer.Free();
    ExpectEmpty(buffer);
}

TEST(VoidBuffer, AccessorsGiveTheSameAddress)
{
    MVoidBuffer buffer;
    ASSERT_TRUE(buffer.Resize(16, false));
    EXPECT_EQ(static_cast<void*>(buffer.GetShorts()), buffer.GetData());
    EXPECT_EQ(static_cast<void*>(buffer.GetFloats()), buffer.GetData());
    EXPECT_EQ(buffer.GetRawData(), buffer.GetData());
}

TEST(VoidBuffer, DetachHandsBlockBackUntouched)
{
    MVoidBuffer buffer;
    ASSERT_TRUE(buffer.Resize(32, false));
    FillBytes(buffer);
    void* block = buffer.GetData();
    // Afterwards the caller owns the block and must release it with std::free.
    buffer.Detach();
    ExpectEmpty(buffer);
    EXPECT_EQ(static_cast<unsigned char*>(block)[31], 31);
    std::free(block);
}

TEST(VoidBuffer, AttachTakesOwnershipAndRefusesBadBlocks)
{
    MVoidBuffer buffer;
    char local[4];
    // A null block or a size below one is refused, and the buffer stays empty.
    EXPECT_FALSE(buffer.Attach(nullptr, 10));
    EXPECT_FALSE(buffer.Attach(local, 0));
    EXPECT_FALSE(buffer.Attach(local, -5));
    ExpectEmpty(buffer);

    void* block = std::malloc(64);
    ASSERT_TRUE(buffer.Attach(block, 64));
    EXPECT_EQ(buffer.GetData(), block);
    EXPECT_EQ(buffer.GetSize(), 64);
    EXPECT_EQ(buffer.GetCapacity(), 64);
    // Resizing beyond an attached block must release it, which shows the buffer owns the attached
    // block.
    ASSERT_TRUE(buffer.Resize(128, false));  // releases the attached block
}

TEST(VoidBuffer, AssignCopiesAndRefusesBadSources)
{
    const char text[] = "samples";
    MVoidBuffer buffer;
    EXPECT_FALSE(buffer.Assign(nullptr, 4));
    EXPECT_FALSE(buffer.Assign(text, 0));
    ExpectEmpty(buffer);
    ASSERT_TRUE(buffer.Assign(text, sizeof text));
    EXPECT_EQ(buffer.GetSize(), static_cast<int>(sizeof text));
    EXPECT_STREQ(static_cast<const char*>(buffer.GetData()), "samples");
}

TEST(VoidBuffer, AssignFromOwnBlockMovesBytes)
{
    MVoidBuffer buffer;
    ASSERT_TRUE(buffer.Assign("abcdef", 6));
    // The source overlaps the destination, starting at offset 2 of the six bytes; the result is
    // "cdef" with size 4.
    ASSERT_TRUE(buffer.Assign(static_cast<char*>(buffer.GetData()) + 2, 4));
    EXPECT_EQ(std::memcmp(buffer.GetData(), "cdef", 4), 0);
    EXPECT_EQ(buffer.GetSize(), 4);
    // Offset 2 plus 5 bytes runs past the 4 bytes now held, so the request is refused.
    EXPECT_FALSE(buffer.Assign(static_cast<char*>(buffer.GetData()) + 2, 5));
}

TEST(VoidBuffer, SelfAssignmentKeepsContents)
{
    MVoidBuffer buffer;
    ASSERT_TRUE(buffer.Assign("abcd", 4));
    MVoidBuffer& same = buffer;
    // Assigning through a reference to the same object must not free the block before copying.
    buffer = same;
    EXPECT_EQ(buffer.GetSize(), 4);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "abcd", 4), 0);
}

TEST(VoidBuffer, CopyFromEmptySourceFails)
{
    MVoidBuffer source;
    MVoidBuffer target;
    ASSERT_TRUE(target.Assign("ab", 2));
    // An empty source fails, and the target keeps its two bytes.
    EXPECT_FALSE(target.CopyFrom(source));
    EXPECT_EQ(target.GetSize(), 2);
}

template <typename T> class TypedBuffer : public testing::Test {
};
using ElementTypes = testing::Types<short, float>;
TYPED_TEST_SUITE(TypedBuffer, ElementTypes);

// For MBufferTemplate, GetSize and GetCapacity count elements. The base size, reached by the
// qualified call, counts bytes: 30 floats are 120 bytes.
TYPED_TEST(TypedBuffer, CountsElementsAndStoresBytes)
{
    MBufferTemplate<TypeParam> buffer;
    ASSERT_TRUE(buffer.Resize(100, false));
    EXPECT_EQ(buffer.GetSize(), 100);
    EXPECT_EQ(buffer.GetSizeInBytes(), 100 * static_cast<int>(sizeof(TypeParam)));
    EXPECT_EQ(buffer.GetCapacity(), 100);
    ASSERT_TRUE(buffer.Resize(30, false));
    EXPECT_EQ(buffer.GetSize(), 30);
    EXPECT_EQ(buffer.GetCapacity(), 100);
    const MVoidBuffer& bytes = buffer;
    EXPECT_EQ(bytes.MVoidBuffer::GetSize(), 30 * static_cast<int>(sizeof(TypeParam)));
}

TYPED_TEST(TypedBuffer, RefusesCountsWhoseBytesOverflow)
{
    MBufferTemplate<TypeParam> buffer;
    ASSERT_TRUE(buffer.Resize(4, false));
    // One more than the largest count whose byte size fits an int. For float that is 536870912
    // elements, or 2147483648 bytes.
    const int tooMany = INT_MAX / static_cast<int>(sizeof(TypeParam)) + 1;
    EXPECT_FALSE(buffer.Resize(tooMany, false));
    EXPECT_FALSE(buffer.Resize(tooMany, true));
    TypeParam one{};
    EXPECT_FALSE(buffer.Assign(&one, tooMany));
    // The overflowing count is refused, so the stack address of one is never adopted.
    EXPECT_FALSE(buffer.Attach(&one, tooMany));
    EXPECT_EQ(buffer.GetSize(), 4);
    EXPECT_FALSE(buffer.Resize(0, false));
    EXPECT_EQ(buffer.GetSize(), 4);
}

TYPED_TEST(TypedBuffer, CopyFromTakesSourceElementsExactly)
{
    MBufferTemplate<TypeParam> small;
    MBufferTemplate<TypeParam> large;
    const TypeParam three[] = {1, 2, 3};
    const TypeParam seven[] = {7, 6, 5, 4, 3, 2, 1};
    ASSERT_TRUE(small.Assign(three, 3));
    ASSERT_TRUE(large.Assign(seven, 7));

    // CopyFrom resizes the target to the source's 7 elements instead of keeping its own 3.
    ASSERT_TRUE(small.CopyFrom(large));
    EXPECT_EQ(small.GetSize(), 7);
    EXPECT_EQ(std::vector<TypeParam>(small.ItemPtr(0), small.ItemPtr(7)), std::vector<TypeParam>(seven, seven + 7));

    ASSERT_TRUE(large.Assign(three, 3));
    small = large;
    EXPECT_EQ(small.GetSize(), 3);
    EXPECT_EQ(small.GetSizeInBytes(), 3 * static_cast<int>(sizeof(TypeParam)));
    EXPECT_EQ(*small.ItemPtr(2), 3);
}

TYPED_TEST(TypedBuffer, CopyThroughBaseKeepsByteLength)
{
    MBufferTemplate<TypeParam> source;
    MBufferTemplate<TypeParam> target;
    const TypeParam values[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(source.Assign(values, 5));
    MVoidBuffer& base = target;
    // Copying through the base reference copies bytes and so keeps the element count at 5.
    ASSERT_TRUE(base.CopyFrom(source));
    EXPECT_EQ(target.GetSize(), 5);
    EXPECT_EQ(*target.ItemPtr(4), 5);
}

TYPED_TEST(TypedBuffer, FillSetsOnlyElementsInUse)
{
    MBufferTemplate<TypeParam> buffer;
    // Fill on an empty buffer does nothing and allocates no block.
    buffer.Fill(1);
    EXPECT_TRUE(buffer.IsEmpty());
    ASSERT_TRUE(buffer.Resize(10, false));
    buffer.Fill(0);
    ASSERT_TRUE(buffer.Resize(6, false));
    // Only the 6 elements in use get 9. Growing back to 10 without keep reuses the block, so
    // elements 6 to 9 still hold the 0 written earlier.
    buffer.Fill(9);
    ASSERT_TRUE(buffer.Resize(10, false));
    const MBufferTemplate<TypeParam>& constant = buffer;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(*constant.ItemPtr(i), i < 6 ? 9 : 0) << i;
}

TYPED_TEST(TypedBuffer, AttachCountsElements)
{
    MBufferTemplate<TypeParam> buffer;
    // Ownership passes to the buffer, so the test does not free the block itself.
    auto* block = static_cast<TypeParam*>(std::malloc(12 * sizeof(TypeParam)));
    ASSERT_TRUE(buffer.Attach(block, 12));
    EXPECT_EQ(buffer.GetSize(), 12);
    EXPECT_EQ(buffer.ItemPtr(3), block + 3);
}

TEST(MemoryBudget, IsTotalLessOneTenthOrTheCap)
{
    const std::uint64_t total =
        static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) * static_cast<std::uint64_t>(::sysconf(_SC_PAGE_SIZE));
    // Physical memory is page count times page size. Above 0x7FFFFFFF the budget is the fixed cap;
    // otherwise it is total less total/10 in integer division, so an 8000-byte total gives 7200.
    const std::uint64_t expected = total > 0x7FFFFFFFu ? 0x73333333u : total - total / 10;
    EXPECT_EQ(GetMemoryBudget(), expected);
}

}  // namespace
