#pragma once
// A growable array list of small items that grows and shrinks by a fixed step.
// Failures are thrown as plain int codes (see MSimpleListError); callers reach them
// through their catch-all handlers.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>

enum MSimpleListError : int {
    MSimpleListAllocationFailed = 1,
    MSimpleListNoRoom = 2,
    MSimpleListIndexOutOfRange = 3,
};

template <typename T> struct MSimpleList {
    // The array lives in realloc'd memory and items are moved with memmove.
    static_assert(std::is_trivially_copyable_v<T>, "MSimpleList holds plain values only");

    T* data = nullptr;  // null exactly when capacity is 0
    int count = 0;      // items in use, 0 <= count <= capacity
    int capacity = 0;   // items allocated
    int growthStep = 16;

    MSimpleList() = default;
    MSimpleList(const MSimpleList&) = delete;
    MSimpleList& operator=(const MSimpleList&) = delete;
    ~MSimpleList() { Release(); }

    void SetCapacity(int n)
    {
        if (n == capacity)
            return;
        if (n <= 0) {
            Release();
            if (n < 0)
                throw int(MSimpleListAllocationFailed);
            return;
        }
        void* block = std::realloc(data, static_cast<std::size_t>(n) * sizeof(T));
        if (block == nullptr) {
            Release();
            throw int(MSimpleListAllocationFailed);
        }
        data = static_cast<T*>(block);
        capacity = n;
        if (count > n)
            count = n;
    }

    void Grow(int n)
    {
        if (n <= capacity) {
            if (n > count)
                count = n;
            return;
        }
        long long wanted = n;
        if (growthStep > 0) {
            wanted = capacity;
            while (wanted < n)
                wanted += growthStep;
            if (wanted > INT_MAX)
                wanted = n;
        }
        SetCapacity(static_cast<int>(wanted));
        count = n;
    }

    void Truncate(int n)
    {
        if (n >= count)
            return;
        count = n > 0 ? n : 0;
        ShrinkByOneStep();
    }

    void Add(T value)
    {
        MakeRoomForOne();
        data[count++] = value;
    }

    void Insert(int index, T value)
    {
        if (index >= count) {
            Add(value);
            return;
        }
        if (index < 0)
            index = 0;
        MakeRoomForOne();
        std::memmove(data + index + 1, data + index, static_cast<std::size_t>(count - index) * sizeof(T));
        data[index] = value;
        ++count;
    }

    void Delete(int index)
    {
        if (index < 0 || index >= count)
            return;
        std::memmove(data + index, data + index + 1, static_cast<std::size_t>(count - index - 1) * sizeof(T));
        --count;
        ShrinkByOneStep();
    }

    int IndexOf(T value) const
    {
        for (int i = 0; i < count; ++i)
            if (data[i] == value)
                return i;
        return -1;
    }

    T& operator[](int index)
    {
        CheckIndex(index);
        return data[index];
    }

    const T& operator[](int index) const
    {
        CheckIndex(index);
        return data[index];
    }

private:
    void Release() noexcept
    {
        std::free(data);
        data = nullptr;
        count = 0;
        capacity = 0;
    }

    // A step of 0 or less never changes the capacity here: adding a negative step to a
    // full list would shrink it and drop an item before reporting that there is no room.
    void MakeRoomForOne()
    {
        if (count < capacity)
            return;
        if (growthStep <= 0 || capacity > INT_MAX - growthStep)
            throw int(MSimpleListNoRoom);
        SetCapacity(capacity + growthStep);
    }

    void ShrinkByOneStep()
    {
        if (growthStep > 0 && capacity - growthStep >= count)
            SetCapacity(capacity - growthStep);
    }

    void CheckIndex(int index) const
    {
        if (index < 0 || index >= count)
            throw int(MSimpleListIndexOutOfRange);
    }
};
