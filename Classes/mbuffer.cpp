/*
 * Implements the byte-level storage shared by every buffer type: one malloc'd block with a used
 * size and a capacity, both counted in bytes. ResizeBytes is the one place that allocates, and
 * AssignBytes and CopyFrom go through it. Typed buffers convert element counts to bytes before
 * calling the protected byte methods. Forget clears the three fields without releasing anything;
 * Detach and the failure paths rely on that.
 */
#include "Classes/mbuffer.h"

#include "platform/system_info.h"

#include <cstddef>
#include <cstdlib>

MVoidBuffer::~MVoidBuffer()
{
    std::free(data_);
}

bool MVoidBuffer::Resize(int bytes, bool keep)
{
    return ResizeBytes(bytes, keep);
}

// Byte counts go through here whatever the buffer's element type, so that a typed buffer's
// own Resize (which counts elements) is never handed a byte count.
bool MVoidBuffer::ResizeBytes(int bytes, bool keep)
{
    // Without keep, a block that is already large enough is reused with only size_ changed, and
    // its bytes are whatever was there before.
    if (bytes < 1)
        return false;
    if (!keep && bytes <= capacity_) {
        size_ = bytes;
        return true;
    }
    void* block = nullptr;
    // With keep the block is reallocated even when it shrinks. A failed realloc leaves the old
    // block allocated, so it is released here before the buffer is emptied.
    if (keep) {
        block = std::realloc(data_, static_cast<std::size_t>(bytes));
        if (block == nullptr)
            std::free(data_);
    } else {
        // Without keep the old contents are not needed, so the block is freed before the new one
        // is taken.
        std::free(data_);
        block = std::malloc(static_cast<std::size_t>(bytes));
    }
    if (block == nullptr) {
        Forget();
        return false;
    }
    data_ = block;
    size_ = capacity_ = bytes;
    return true;
}

void MVoidBuffer::Free()
{
    if (data_ == nullptr || capacity_ <= 0)
        return;
    std::free(data_);
    Forget();
}

bool MVoidBuffer::CopyFrom(const MVoidBuffer& source)
{
    return AssignBytes(source.data_, source.size_);
}

bool MVoidBuffer::ShrinkToFit()
{
    // Also false when there is nothing to shrink.
    if (data_ == nullptr || size_ >= capacity_)
        return false;
    void* block = std::realloc(data_, static_cast<std::size_t>(size_));
    if (block == nullptr) {
        std::free(data_);
        Forget();
        return false;
    }
    data_ = block;
    capacity_ = size_;
    return true;
}

MVoidBuffer& MVoidBuffer::operator=(const MVoidBuffer& source)
{
    CopyFrom(source);
    return *this;
}

bool MVoidBuffer::Assign(const void* source, int bytes)
{
    return AssignBytes(source, bytes);
}

bool MVoidBuffer::AssignBytes(const void* source, int bytes)
{
    if (source == nullptr || bytes < 1)
        return false;
    // The source lies inside our own block, so bytes must fit between the source and the block's
    // end: offset 100 in a 400-byte block allows at most 300. memmove handles the overlap as the
    // bytes move to the start.
    const std::ptrdiff_t offset = OffsetInBlock(source);
    if (offset >= 0) {
        // Copying from our own block (self-assignment): no reallocation may free the source.
        if (bytes > capacity_ - offset)
            return false;
        size_ = bytes;
        std::memmove(data_, source, static_cast<std::size_t>(bytes));
        return true;
    }
    if (!ResizeBytes(bytes, false))
        return false;
    std::memcpy(data_, source, static_cast<std::size_t>(bytes));
    return true;
}

bool MVoidBuffer::Attach(void* block, int bytes)
{
    if (block == nullptr || bytes < 1)
        return false;
    data_ = block;
    size_ = capacity_ = bytes;
    return true;
}

void MVoidBuffer::Detach()
{
    Forget();
}

std::ptrdiff_t MVoidBuffer::OffsetInBlock(const void* p) const
{
    const auto begin = reinterpret_cast<std::uintptr_t>(data_);
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    if (data_ == nullptr || address < begin || address - begin >= static_cast<std::uintptr_t>(capacity_))
        return -1;
    return static_cast<std::ptrdiff_t>(address - begin);
}

void MVoidBuffer::Forget()
{
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

std::uint32_t GetMemoryBudget()
{
    const std::uint64_t total = TotalPhysicalMemory();
    // Below the cap, 1,000,000,000 bytes gives 900,000,000.
    if (total > 0x7FFFFFFFu)
        return 0x73333333u;
    return static_cast<std::uint32_t>(total - total / 10);
}
