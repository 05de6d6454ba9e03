// Hands the MIDI message that a learn is waiting for from the audio thread to the editor without
// a lock or an allocation: one slot of one atomic word. The editor arms it; the audio thread
// keeps the first controller or note-on that arrives while it is armed and disarms it; the
// editor's timer takes the message out.
#pragma once

#include <atomic>
#include <cstdint>

class MidiLearnSlot
{
  public:
    // GUI thread: empties the slot and starts listening.
    void Arm() noexcept
    {
        mMessage.store(0, std::memory_order_relaxed);
        // Release: the emptied slot is visible before the audio thread sees the arming.
        mArmed.store(true, std::memory_order_release);
    }
    // GUI thread: stops listening and drops a message nobody took.
    void Disarm() noexcept
    {
        mArmed.store(false, std::memory_order_relaxed);
        mMessage.store(0, std::memory_order_relaxed);
    }

    // Audio thread: true when the slot kept the message (the learn then uses it up).
    bool Offer(uint8_t status, uint8_t data1, uint8_t data2) noexcept
    {
        if (!mArmed.load(std::memory_order_acquire))
        {
            return false;
        }
        uint32_t empty = 0;
        const uint32_t packed =
            kFull | static_cast<uint32_t>(status) << 16 | static_cast<uint32_t>(data1) << 8 | data2;
        // Release: the message is complete when the editor reads it (acquire in Take).
        if (!mMessage.compare_exchange_strong(empty, packed, std::memory_order_acq_rel))
        {
            return false;
        }
        mArmed.store(false, std::memory_order_relaxed);
        return true;
    }

    // GUI thread: the kept message, once.
    bool Take(uint8_t& status, uint8_t& data1, uint8_t& data2) noexcept
    {
        const uint32_t packed = mMessage.exchange(0, std::memory_order_acquire);
        if (packed == 0)
        {
            return false;
        }
        status = static_cast<uint8_t>(packed >> 16);
        data1 = static_cast<uint8_t>(packed >> 8);
        data2 = static_cast<uint8_t>(packed);
        return true;
    }

  private:
    static constexpr uint32_t kFull = 1u << 24;

    std::atomic<bool> mArmed{false};
    // 0 = empty, else kFull | status << 16 | data1 << 8 | data2.
    std::atomic<uint32_t> mMessage{0};
};
