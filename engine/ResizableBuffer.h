#pragma once

#include <new>

namespace sovel
{

// A heap array that only grows, to the size asked for plus some slack, discarding its
// contents. Growth never throws: on failure the old array stays.
template <typename T> class ResizableBuffer
{
  public:
    static constexpr int kSlack = 32;

    ResizableBuffer() = default;
    ResizableBuffer(const ResizableBuffer&) = delete;
    ResizableBuffer& operator=(const ResizableBuffer&) = delete;
    virtual ~ResizableBuffer() { delete[] mData; }

    // Makes room for at least `needed` values; false if that was impossible.
    bool Reserve(int needed) noexcept
    {
        if (needed <= mCapacity)
            return true;
        T* grown = new (std::nothrow) T[static_cast<unsigned>(needed) + kSlack];
        if (!grown)
            return false;
        delete[] mData;
        mData = grown;
        mCapacity = needed + kSlack;
        return true;
    }

    void Free() noexcept
    {
        delete[] mData;
        mData = nullptr;
        mCapacity = 0;
    }

    T* Data() noexcept { return mData; }
    const T* Data() const noexcept { return mData; }
    int Capacity() const noexcept { return mCapacity; }

  private:
    T* mData = nullptr;
    int mCapacity = 0;
};

} // namespace sovel
