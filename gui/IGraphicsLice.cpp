#include "gui/IGraphicsLice.h"

#include "draw/Blitter.h"
#include "draw/MemoryBitmap.h"
#include "draw/ShapePainter.h"
#include "draw/TextPainter.h"
#include "gui/BitmapCache.h"

#include <algorithm>
#include <cmath>

namespace
{
BlendMode ModeOf(const IChannelBlend* blend)
{
    switch (blend ? blend->mMethod : IChannelBlend::kBlendNone)
    {
    case IChannelBlend::kBlendClobber:
        return BlendMode::Clobber;
    case IChannelBlend::kBlendAdd:
        return BlendMode::Add;
    case IChannelBlend::kBlendColorDodge:
        return BlendMode::Dodge;
    default:
        return BlendMode::Copy;
    }
}

BlitStyle BlitStyleOf(const IChannelBlend* blend)
{
    return {blend ? blend->mWeight : 1.0f, ModeOf(blend)};
}

ShapeStyle ShapeStyleOf(const IColor& color, const IChannelBlend* blend, bool antiAlias)
{
    return {color.Packed(), blend ? blend->mWeight : 1.0f, ModeOf(blend), antiAlias};
}

TextAlign AlignOf(IText::Align align)
{
    switch (align)
    {
    case IText::kAlignLeft:
        return TextAlign::Left;
    case IText::kAlignRight:
        return TextAlign::Right;
    default:
        return TextAlign::Centre;
    }
}

bool HasData(const IBitmap* bitmap)
{
    return bitmap && bitmap->mData;
}
} // namespace

IGraphicsLice::~IGraphicsLice()
{
    // The controls may hold bitmaps or draw state; they go before the drawing bitmaps.
    ClearControls();
}

void IGraphicsLice::PrepDraw()
{
    mDrawBitmap = std::make_unique<MemoryBitmap>(mWidth, mHeight);
    mDrawRECT = IRECT(0, 0, mWidth, mHeight);
}

bool IGraphicsLice::DrawBitmap(IBitmap* bitmap, IRECT* dest, int srcX, int srcY,
                               const IChannelBlend* blend)
{
    if (!mDrawBitmap || !HasData(bitmap) || !dest)
    {
        return false;
    }
    BlitBitmap(*mDrawBitmap, *bitmap->mData, dest->mLeft, dest->mTop, srcX, srcY, dest->W(),
               dest->H(), BlitStyleOf(blend), mDrawRECT.ToPixelRect());
    return true;
}

bool IGraphicsLice::DrawRotatedBitmap(IBitmap* bitmap, int destCtrX, int destCtrY, double angle,
                                      int yOffsetZeroDeg, const IChannelBlend* blend)
{
    if (!mDrawBitmap || !HasData(bitmap))
    {
        return false;
    }
    RotatedBlitBitmap(*mDrawBitmap, *bitmap->mData, destCtrX, destCtrY, angle, yOffsetZeroDeg,
                      BlitStyleOf(blend), mDrawRECT.ToPixelRect());
    return true;
}

bool IGraphicsLice::DrawRotatedMask(IBitmap* base, IBitmap* mask, IBitmap* top, int x, int y,
                                    double angle, const IChannelBlend* blend)
{
    if (!mDrawBitmap || !HasData(base) || !HasData(mask) || !HasData(top))
    {
        return false;
    }
    IRECT baseRect(x, y, x + base->mW, y + base->mH);
    DrawBitmap(base, &baseRect, 0, 0, blend);
    RotatedBlitBitmap(*mDrawBitmap, *mask->mData, x + base->mW / 2.0, y + base->mH / 2.0, angle,
                      0.0, BlitStyleOf(blend), mDrawRECT.ToPixelRect());
    IRECT topRect(x, y, x + top->mW, y + top->mH);
    return DrawBitmap(top, &topRect, 0, 0, blend);
}

bool IGraphicsLice::DrawPoint(const IColor& color, float x, float y, const IChannelBlend* blend)
{
    if (!mDrawBitmap)
    {
        return false;
    }
    DrawPixel(*mDrawBitmap, static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f),
              ShapeStyleOf(color, blend, false), mDrawRECT.ToPixelRect());
    return true;
}

bool IGraphicsLice::ForcePixel(const IColor& color, int x, int y)
{
    if (!mDrawBitmap)
    {
        return false;
    }
    ::ForcePixel(*mDrawBitmap, x, y, color.Packed());
    return true;
}

bool IGraphicsLice::DrawLine(const IColor& color, float x1, float y1, float x2, float y2,
                             const IChannelBlend* blend, bool antiAlias)
{
    if (!mDrawBitmap)
    {
        return false;
    }
    ::DrawLine(*mDrawBitmap, x1, y1, x2, y2, ShapeStyleOf(color, blend, antiAlias),
               mDrawRECT.ToPixelRect());
    return true;
}

bool IGraphicsLice::DrawArc(const IColor& color, float cx, float cy, float r, float minAngle,
                            float maxAngle, const IChannelBlend* blend, bool antiAlias)
{
    if (!mDrawBitmap)
    {
        return false;
    }
    ::DrawArc(*mDrawBitmap, cx, cy, r, minAngle, maxAngle, ShapeStyleOf(color, blend, antiAlias),
              mDrawRECT.ToPixelRect());
    return true;
}

bool IGraphicsLice::DrawCircle(const IColor& color, float cx, float cy, float r,
                               const IChannelBlend* blend, bool antiAlias)
{
    if (!mDrawBitmap)
    {
        return false;
    }
    ::DrawCircle(*mDrawBitmap, cx, cy, r, ShapeStyleOf(color, blend, antiAlias),
                 mDrawRECT.ToPixelRect());
    return true;
}

bool IGraphicsLice::FillIRect(const IColor& color, IRECT* rect, const IChannelBlend* blend)
{
    if (!mDrawBitmap || !rect)
    {
        return false;
    }
    FillRectangle(*mDrawBitmap, rect->ToPixelRect(), ShapeStyleOf(color, blend, false),
                  mDrawRECT.ToPixelRect());
    return true;
}

bool IGraphicsLice::DrawIText(IText* text, const char* str, IRECT* rect)
{
    if (!str || !*str)
    {
        return true;
    }
    if (!mDrawBitmap || !text || !rect)
    {
        return false;
    }
    DrawText(*mDrawBitmap, text->Font(), str, text->mColor.Packed(), rect->ToPixelRect(),
             AlignOf(text->mAlign), text->mOrientation, mDrawRECT.ToPixelRect());
    return true;
}

IColor IGraphicsLice::GetPoint(int x, int y)
{
    return mDrawBitmap ? IColor::FromPacked(ReadPixel(*mDrawBitmap, x, y)) : IColor(0, 0, 0, 0);
}

void* IGraphicsLice::GetBits()
{
    return mDrawBitmap ? mDrawBitmap->Bits() : nullptr;
}

void IGraphicsLice::Resize(int width, int height)
{
    IGraphics::Resize(width, height);
    if (mDrawBitmap)
    {
        mDrawBitmap->Resize(width, height);
    }
    mDrawRECT = IRECT(0, 0, mWidth, mHeight);
}

IBitmap IGraphicsLice::LoadIBitmap(int id, const char* fileName, int frames)
{
    MemoryBitmap* data =
        BitmapCache::Instance().FindOrLoad(id, [&] { return LoadBitmapResource(id, fileName); });
    if (!data)
    {
        return IBitmap(nullptr, 0, 0, frames);
    }
    return IBitmap(data, data->Width(), data->Height(), frames);
}

IBitmap IGraphicsLice::ScaleBitmap(IBitmap* bitmap, int width, int height)
{
    if (!HasData(bitmap) || width <= 0 || height <= 0)
    {
        return {};
    }
    auto scaled = std::make_unique<MemoryBitmap>(width, height);
    ScaledBlitBitmap(*scaled, *bitmap->mData, scaled->Bounds(), bitmap->mData->Bounds(),
                     {1.0f, BlendMode::Clobber}, scaled->Bounds());
    IBitmap result(scaled.release(), width, height, bitmap->mN);
    RetainBitmap(&result);
    return result;
}

IBitmap IGraphicsLice::CropBitmap(IBitmap* bitmap, IRECT* rect)
{
    if (!HasData(bitmap) || !rect || rect->W() <= 0 || rect->H() <= 0)
    {
        return {};
    }
    auto cropped = std::make_unique<MemoryBitmap>(rect->W(), rect->H());
    BlitBitmap(*cropped, *bitmap->mData, 0, 0, rect->mLeft, rect->mTop, rect->W(), rect->H(),
               {1.0f, BlendMode::Clobber}, cropped->Bounds());
    IBitmap result(cropped.release(), rect->W(), rect->H(), 1);
    RetainBitmap(&result);
    return result;
}

void IGraphicsLice::DrawVerticalLine(const IColor& color, int xi, int yLo, int yHi)
{
    WriteStraightLine(color, xi, yLo, xi, yHi);
}

void IGraphicsLice::DrawHorizontalLine(const IColor& color, int yi, int xLo, int xHi)
{
    WriteStraightLine(color, xLo, yi, xHi, yi);
}

void IGraphicsLice::WriteStraightLine(const IColor& color, int x1, int y1, int x2, int y2)
{
    if (!mDrawBitmap || mWidth <= 0 || mHeight <= 0)
    {
        return;
    }
    auto clampX = [this](int x) { return std::clamp(x, 0, mWidth - 1); };
    auto clampY = [this](int y) { return std::clamp(y, 0, mHeight - 1); };
    for (int y = clampY(std::min(y1, y2)); y <= clampY(std::max(y1, y2)); ++y)
    {
        for (int x = clampX(std::min(x1, x2)); x <= clampX(std::max(x1, x2)); ++x)
        {
            ::ForcePixel(*mDrawBitmap, x, y, color.Packed());
        }
    }
}

void IGraphicsLice::RetainBitmap(IBitmap* bitmap)
{
    if (HasData(bitmap) && !BitmapCache::Instance().Contains(bitmap->mData))
    {
        BitmapCache::Instance().Retain(BitmapCache::kUnnamedId,
                                       std::unique_ptr<MemoryBitmap>(bitmap->mData));
    }
}

void IGraphicsLice::ReleaseBitmap(IBitmap* bitmap)
{
    if (HasData(bitmap))
    {
        BitmapCache::Instance().Release(bitmap->mData);
        bitmap->mData = nullptr;
    }
}
