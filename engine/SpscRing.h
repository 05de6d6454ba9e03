#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace sovel
{

// A bounded lock-free queue for exactly one producer and one consumer thread (a "thread" may be
// any series of threads that hand over through a mutex, such as the callers of the plug-in
// lock). The storage is allocated by the constructor only; Push and Pop never allocate, never
// block and make no system call.
template <typename T> class SpscRing
{
  public:
    // Holds at least `capacity` values (rounded up to a power of two).
    explicit SpscRing(int capacity)
    {
        std::size_t size = 2;
        while (size < std::size_t(capacity > 1 ? capacity : 1) + 1)
            size *= 2;
        mSlots = std::make_unique<T[]>(size);
        mMask = size - 1;
    }
    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    // Producer side. False when the ring is full.
    bool Push(T value) noexcept
    {
        const std::size_t tail = mTail.load(std::memory_order_relaxed);
        const std::size_t next = (tail + 1) & mMask;
        // Acquire: the consumer has finished reading the slot it freed.
        if (next == mHead.load(std::memory_order_acquire))
            return false;
        mSlots[tail] = value;
        // Release: the value is written before the consumer can see the slot.
        mTail.store(next, std::memory_order_release);
        return true;
    }

    // Consumer side. False when the ring is empty.
    bool Pop(T& value) noexcept
    {
        const std::size_t head = mHead.load(std::memory_order_relaxed);
        // Acquire: pairs with the producer's release, so the value is visible.
        if (head == mTail.load(std::memory_order_acquire))
            return false;
        value = mSlots[head];
        // Release: the slot is read before the producer may overwrite it.
        mHead.store((head + 1) & mMask, std::memory_order_release);
        return true;
    }

    // Values queued, as seen from either side at some recent moment.
    int Size() const noexcept
    {
        const std::size_t tail = mTail.load(std::memory_order_acquire);
        const std::size_t head = mHead.load(std::memory_order_acquire);
        return int((tail - head) & mMask);
    }
    int Capacity() const noexcept { return int(mMask); }

  private:
    std::unique_ptr<T[]> mSlots;
    std::size_t mMask = 0;
    // Apart, so that the two sides do not share a cache line.
    alignas(64) std::atomic<std::size_t> mHead{0}; // written by the consumer
    alignas(64) std::atomic<std::size_t> mTail{0}; // written by the producer
};

} // namespace sovel
