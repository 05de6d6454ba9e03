// Tells a double click from two single clicks for a window system that reports only presses:
// the second press of the same button, soon enough after the first and close enough to it.
#pragma once

#include <cstdint>

class DoubleClickDetector
{
  public:
    static constexpr uint32_t kMaxIntervalMs = 400;
    static constexpr int kMaxDistance = 4; // pixels in x and in y

    // Feeds one button press (times in milliseconds, wrapping allowed). True when it completes
    // a double click; the press after a double click starts afresh.
    bool Press(int button, int x, int y, uint32_t timeMs);
    void Reset() { mHavePrevious = false; }

  private:
    bool mHavePrevious = false;
    int mButton = 0;
    int mX = 0;
    int mY = 0;
    uint32_t mTimeMs = 0;
};
