#pragma once
// Owning, resizable blocks for samples and spectra. A buffer keeps its block between
// resizes without keep, so a block that fits the memory already held costs no allocation.
// Every failure is a false result; a failed allocation leaves the buffer empty.
// Blocks are C heap memory (malloc/realloc/free): a block given to Attach must come from malloc.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

class MVoidBuffer {
public:
    MVoidBuffer() = default;
    MVoidBuffer(const MVoidBuffer&) = delete;
    ~MVoidBuffer();

    // bytes < 1 is refused. Without keep a block that is large enough is reused; with keep the
    // block is reallocated to exactly bytes, its first min(size, bytes) bytes kept.
    virtual bool Resize(int bytes, bool keep);
    virtual void Free();
    // Holds exactly the source's bytes afterwards.
    virtual bool CopyFrom(const MVoidBuffer& source);
    virtual bool ShrinkToFit();
    virtual int GetSize() const { return size_; }
    virtual int GetCapacity() const { return capacity_; }
    virtual void* GetData() const { return data_; }
    virtual short* GetShorts() const { return static_cast<short*>(data_); }
    virtual void* GetRawData() const { return data_; }
    virtual float* GetFloats() const { return static_cast<float*>(data_); }
    virtual bool IsEmpty() const { return data_ == nullptr; }
    virtual bool IsAllocated() const { return data_ != nullptr; }
    virtual MVoidBuffer& operator=(const MVoidBuffer& source);
    virtual bool Assign(const void* source, int bytes);
    // The block becomes the buffer's own; a block held before is not released.
    virtual bool Attach(void* block, int bytes);
    // Gives the block back to the caller without releasing it.
    virtual void Detach();

protected:
    bool ResizeBytes(int bytes, bool keep);
    bool AssignBytes(const void* source, int bytes);
    int SizeInBytes() const { return size_; }

private:
    void Forget();
    // The offset of p inside the held block, or -1 when p lies outside it.
    std::ptrdiff_t OffsetInBlock(const void* p) const;

    void* data_ = nullptr;
    int size_ = 0;
    int capacity_ = 0;
};

// A buffer of elements of T; counts are in elements, the stored size and capacity in bytes.
// A count whose byte length does not fit an int is refused with false.
template <typename T> class MBufferTemplate : public MVoidBuffer {
public:
    using MVoidBuffer::Assign;
    using MVoidBuffer::Attach;
    using MVoidBuffer::CopyFrom;
    using MVoidBuffer::operator=;

    MBufferTemplate() = default;
    MBufferTemplate(const MBufferTemplate&) = delete;

    bool Resize(int count, bool keep) override
    {
        int bytes = 0;
        return ByteLength(count, &bytes) && ResizeBytes(bytes, keep);
    }
    int GetSize() const override { return SizeInBytes() / static_cast<int>(sizeof(T)); }
    int GetCapacity() const override { return MVoidBuffer::GetCapacity() / static_cast<int>(sizeof(T)); }

    virtual bool CopyFrom(const MBufferTemplate& source) { return MVoidBuffer::CopyFrom(source); }
    virtual int GetSizeInBytes() const { return SizeInBytes(); }
    virtual void Fill(T value)
    {
        T* items = ItemPtr(0);
        if (items == nullptr)
            return;
        const int n = GetSize();
        for (int i = 0; i < n; ++i)
            items[i] = value;
    }
    virtual MBufferTemplate& operator=(const MBufferTemplate& source)
    {
        CopyFrom(source);
        return *this;
    }
    virtual bool Assign(const T* source, int count)
    {
        int bytes = 0;
        return ByteLength(count, &bytes) && AssignBytes(source, bytes);
    }
    virtual bool Attach(T* block, int count)
    {
        int bytes = 0;
        return ByteLength(count, &bytes) && MVoidBuffer::Attach(block, bytes);
    }
    // No check: valid indexes run from 0 to GetSize() - 1.
    virtual T* ItemPtr(int index) { return static_cast<T*>(GetData()) + index; }
    virtual const T* ItemPtr(int index) const { return static_cast<const T*>(GetData()) + index; }

private:
    static bool ByteLength(int count, int* bytes)
    {
        if (count < 1 || count > INT_MAX / static_cast<int>(sizeof(T)))
            return false;
        *bytes = count * static_cast<int>(sizeof(T));
        return true;
    }
};

// The machine's total physical memory less one tenth, or 0x73333333 when the total
// exceeds 0x7FFFFFFF: the bound for a block's samples times channels.
std::uint32_t GetMemoryBudget();
