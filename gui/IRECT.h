// A rectangle of the editor in pixels; right and bottom are exclusive. The all-zero rectangle is
// "empty": it intersects nothing, and a union with it adopts the other rectangle.
#pragma once

#include "draw/PixelRect.h"

#include <algorithm>

struct IRECT
{
    int mLeft = 0;
    int mTop = 0;
    int mRight = 0;
    int mBottom = 0;

    IRECT() = default;
    IRECT(int left, int top, int right, int bottom)
        : mLeft(left), mTop(top), mRight(right), mBottom(bottom)
    {}

    int W() const { return mRight - mLeft; }
    int H() const { return mBottom - mTop; }
    int MidX() const { return (mLeft + mRight) / 2; }
    int MidY() const { return (mTop + mBottom) / 2; }
    bool Empty() const { return mLeft == 0 && mTop == 0 && mRight == 0 && mBottom == 0; }

    bool operator==(const IRECT& other) const = default;

    bool Contains(int x, int y) const
    {
        return !Empty() && x >= mLeft && x < mRight && y >= mTop && y < mBottom;
    }
    bool Intersects(const IRECT& other) const
    {
        return !Empty() && !other.Empty() && mLeft < other.mRight && other.mLeft < mRight &&
               mTop < other.mBottom && other.mTop < mBottom;
    }
    IRECT Union(const IRECT& other) const
    {
        if (Empty())
        {
            return other;
        }
        if (other.Empty())
        {
            return *this;
        }
        return {std::min(mLeft, other.mLeft), std::min(mTop, other.mTop),
                std::max(mRight, other.mRight), std::max(mBottom, other.mBottom)};
    }
    // The common area, or the empty rectangle when there is none.
    IRECT Intersect(const IRECT& other) const
    {
        if (!Intersects(other))
        {
            return {};
        }
        return {std::max(mLeft, other.mLeft), std::max(mTop, other.mTop),
                std::min(mRight, other.mRight), std::min(mBottom, other.mBottom)};
    }
    PixelRect ToPixelRect() const { return {mLeft, mTop, mRight, mBottom}; }
};
