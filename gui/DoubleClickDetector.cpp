/*
 * Compares each press with the kept previous press, then stores it; after a double the kept press
 * is cleared, so a third click starts afresh.
 */
#include "gui/DoubleClickDetector.h"

#include <cstdlib>

bool DoubleClickDetector::Press(int button, int x, int y, uint32_t timeMs)
{
    // Unsigned subtraction keeps the interval right across a wrap: 5 - 4294967295 gives 6.
    const bool isDouble = mHavePrevious && button == mButton &&
                          timeMs - mTimeMs <= kMaxIntervalMs && std::abs(x - mX) <= kMaxDistance &&
                          std::abs(y - mY) <= kMaxDistance;
    mHavePrevious = !isDouble;
    mButton = button;
    mX = x;
    mY = y;
    mTimeMs = timeMs;
    return isDouble;
}
