#pragma once

#include "plugin/RtStats.h"

#include <atomic>
#include <chrono>
#include <mutex>

// Takes the plug-in lock for the audio thread and measures how long it had to wait. An
// uncontended lock costs one try_lock and no clock read; a contended one reads the steady
// clock (vDSO, no system call) before and after waiting.
//
// Threading: Acquire on the audio thread; Read from any thread. The figures are independent
// relaxed atomics: a reader may see a count and a maximum from slightly different moments.
class LockWaitMeter
{
  public:
    std::unique_lock<std::recursive_mutex> Acquire(std::recursive_mutex& mutex) noexcept
    {
        std::unique_lock<std::recursive_mutex> lock(mutex, std::try_to_lock);
        if (lock.owns_lock())
            return lock;
        const auto start = std::chrono::steady_clock::now();
        lock.lock();
        const int64_t waited = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
        mWaits.fetch_add(1, std::memory_order_relaxed);
        if (waited > kSovelLongLockWaitNanoseconds)
            mLongWaits.fetch_add(1, std::memory_order_relaxed);
        int64_t max = mMaxNanoseconds.load(std::memory_order_relaxed);
        while (waited > max &&
               !mMaxNanoseconds.compare_exchange_weak(max, waited, std::memory_order_relaxed))
        {}
        return lock;
    }

    void Read(SovelRtStats& stats, bool reset) noexcept
    {
        if (reset)
        {
            stats.lockWaits = mWaits.exchange(0, std::memory_order_relaxed);
            stats.lockWaitMaxNanoseconds = mMaxNanoseconds.exchange(0, std::memory_order_relaxed);
            stats.lockWaitsOver50us = mLongWaits.exchange(0, std::memory_order_relaxed);
            return;
        }
        stats.lockWaits = mWaits.load(std::memory_order_relaxed);
        stats.lockWaitMaxNanoseconds = mMaxNanoseconds.load(std::memory_order_relaxed);
        stats.lockWaitsOver50us = mLongWaits.load(std::memory_order_relaxed);
    }

  private:
    std::atomic<int64_t> mWaits{0};
    std::atomic<int64_t> mMaxNanoseconds{0};
    std::atomic<int64_t> mLongWaits{0};
};
