/*
 * Implements the IGraphics drawing calls on an off-screen MemoryBitmap. Each call takes editor
 * coordinates, converts them to bitmap pixels with Px at the current scale, turns the optional
 * IChannelBlend into a blitter or shape style, and clips to Px(mDrawRECT). PrepDraw must create
 * the drawing bitmap first; until then every drawing call returns false. At a scale other than the
 * default, ScaledImage maps each bitmap's pixel data to the cache's artwork for that scale, or to
 * itself when there is none, and remembers the answer until SetScale clears it. Bitmaps built here
 * are handed to the process-wide BitmapCache through RetainBitmap, and ReleaseBitmap gives them
 * back.
 */
#include "gui/IGraphicsLice.h"

#include "draw/Blitter.h"
#include "draw/MemoryBitmap.h"
#include "draw/ShapePainter.h"
#include "draw/TextFont.h"
#include "draw/TextPainter.h"
#include "gui/BitmapCache.h"
#include "gui/EmbeddedResources.h"

#include <algorithm>
#include <cmath>

namespace
{
// A null blend, kBlendNone and any method not listed below all map to plain Copy.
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

// Without a blend, the weight is 1.0, so the image is drawn at full strength.
BlitStyle BlitStyleOf(const IChannelBlend* blend)
{
    return {blend ? blend->mWeight : 1.0f, ModeOf(blend)};
}

// Like BlitStyleOf, but it also carries the packed colour and the anti-alias flag that the shape
// painter needs.
ShapeStyle ShapeStyleOf(const IColor& color, const IChannelBlend* blend, bool antiAlias)
{
    return {color.Packed(), blend ? blend->mWeight : 1.0f, ModeOf(blend), antiAlias};
}

// Only left and right alignment map one to one; every other alignment, including any added later,
// is centred.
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

// A bitmap is usable only when both the IBitmap and its pixel data exist; every bitmap operation
// checks this before it touches mData.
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

// Each call allocates a fresh bitmap at the scaled size and drops the previous one. The drawing
// rectangle stays in editor coordinates and covers the whole editor.
void IGraphicsLice::PrepDraw()
{
    mDrawBitmap = std::make_unique<MemoryBitmap>(ScaledWidth(), ScaledHeight());
    mDrawRECT = IRECT(0, 0, mWidth, mHeight);
}

// Leaving early on an unlisted or unchanged percent keeps the image and font caches. mScale is set
// first because PreloadScaledImages and ScaledWidth both read it. mScaledImages is cleared because
// its entries point at the old scale's artwork; fonts are keyed by pixel height, so they remain
// valid.
void IGraphicsLice::SetScale(int percent)
{
    if (!EditorScale::IsChoice(percent) || percent == mScale)
    {
        return;
    }
    mScale = percent;
    mScaledImages.clear();
    PreloadScaledImages();
    if (mDrawBitmap)
    {
        mDrawBitmap->Resize(ScaledWidth(), ScaledHeight());
    }
    SetAllControlsDirty();
}

// Selects every module resource whose id, divided by EditorScale::kScaledIdStep, equals the
// current percent, and makes the cache decode it if it has not already.
void IGraphicsLice::PreloadScaledImages()
{
    BitmapCache& cache = BitmapCache::Instance();
    for (const EmbeddedResource& resource : ModuleResources())
    {
        if (resource.mId / EditorScale::kScaledIdStep == mScale)
        {
            cache.FindOrLoad(resource.mId,
                             [&] { return LoadBitmapResource(resource.mId, "artwork.png"); });
        }
    }
}

// Each edge is scaled on its own, so two rectangles that share an edge in editor coordinates still
// share it in pixels, with no gap or overlap between them.
PixelRect IGraphicsLice::Px(const IRECT& rect) const
{
    return {Px(rect.mLeft), Px(rect.mTop), Px(rect.mRight), Px(rect.mBottom)};
}

// The result is remembered per source pixel pointer, including the fallback to the original image.
// Unnamed bitmaps and missing scaled artwork both fall back to the original, and DrawBitmap
// recognises that case by pointer equality and stretches the image instead.
const MemoryBitmap* IGraphicsLice::ScaledImage(const IBitmap& bitmap)
{
    if (mScale == EditorScale::kDefault)
    {
        return bitmap.mData;
    }
    auto found = mScaledImages.find(bitmap.mData);
    if (found != mScaledImages.end())
    {
        return found->second;
    }
    const MemoryBitmap* image = bitmap.mData;
    BitmapCache& cache = BitmapCache::Instance();
    if (const int id = cache.IdOf(bitmap.mData); id != BitmapCache::kUnnamedId)
    {
        const int scaledId = EditorScale::ResourceId(id, mScale);
        // The name only tells the loader the resource is a PNG image.
        if (MemoryBitmap* scaled = cache.FindOrLoad(
                scaledId, [&] { return LoadBitmapResource(scaledId, "artwork.png"); }))
        {
            image = scaled;
        }
    }
    mScaledImages.emplace(bitmap.mData, image);
    return image;
}

// Scaled fonts are found by a linear search on height, family, bold and italic. New fonts are
// appended as unique_ptrs that live as long as this object, so the returned reference stays valid
// while the vector grows.
const TextFont& IGraphicsLice::ScaledFont(const IText& text)
{
    const TextFont& font = text.Font();
    if (mScale == EditorScale::kDefault)
    {
        return font;
    }
    // Clamped to 1 so that a very small font never scales to a zero pixel height.
    const int height = std::max(Px(font.PixelHeight()), 1);
    for (const auto& scaled : mScaledFonts)
    {
        if (scaled->PixelHeight() == height && scaled->Family() == font.Family() &&
            scaled->Bold() == font.Bold() && scaled->Italic() == font.Italic())
        {
            return *scaled;
        }
    }
    mScaledFonts.push_back(
        std::make_unique<TextFont>(font.Family().c_str(), height, font.Bold(), font.Italic()));
    return *mScaledFonts.back();
}

// dest is in editor coordinates, and srcX and srcY are offsets in the 100 % image. Three paths
// follow: a direct blit at the default scale, a stretch when there is no scaled artwork, and a
// frame-aware blit from the scaled artwork.
bool IGraphicsLice::DrawBitmap(IBitmap* bitmap, IRECT* dest, int srcX, int srcY,
                               const IChannelBlend* blend)
{
    if (!mDrawBitmap || !HasData(bitmap) || !dest)
    {
        return false;
    }
    const PixelRect clip = Px(mDrawRECT);
    const MemoryBitmap* image = ScaledImage(*bitmap);
    if (mScale == EditorScale::kDefault)
    {
        BlitBitmap(*mDrawBitmap, *image, dest->mLeft, dest->mTop, srcX, srcY, dest->W(), dest->H(),
                   BlitStyleOf(blend), clip);
        return true;
    }
    const PixelRect area = Px(*dest);
    if (image == bitmap->mData)
    {
        // No artwork for this scale: the 100 % image, stretched.
        ScaledBlitBitmap(*mDrawBitmap, *image, area,
                         {srcX, srcY, srcX + dest->W(), srcY + dest->H()}, BlitStyleOf(blend),
                         clip);
        return true;
    }
    // Frames sit at whole multiples of the scaled frame height in the scaled artwork.
    const int frameH = bitmap->FrameH();
    // Worked example: frameH 20, mN 3 and srcY 45 give frame 2 with an offset of 5. A scaled image
    // 90 pixels tall gives scaledFrameH 30, so sourceY is 2 * 30 + Px(5). Deriving the frame start
    // from the artwork's own height keeps frames aligned however Px rounds.
    const int frame = frameH > 0 && bitmap->mN > 1 ? srcY / frameH : 0;
    const int scaledFrameH = image->Height() / std::max(bitmap->mN, 1);
    const int sourceY = frame * scaledFrameH + Px(srcY - frame * frameH);
    BlitBitmap(*mDrawBitmap, *image, area.left, area.top, Px(srcX), sourceY, area.Width(),
               area.Height(), BlitStyleOf(blend), clip);
    return true;
}

bool IGraphicsLice::DrawRotatedBitmap(IBitmap* bitmap, int destCtrX, int destCtrY, double angle,
                                      int yOffsetZeroDeg, const IChannelBlend* blend)
{
    if (!mDrawBitmap || !HasData(bitmap))
    {
        return false;
    }
    // The double overload of Px keeps the fractional part of the centre and of the zero-degree
    // offset, for example at 150 %.
    RotatedBlitBitmap(*mDrawBitmap, *ScaledImage(*bitmap), Px(static_cast<double>(destCtrX)),
                      Px(static_cast<double>(destCtrY)), angle,
                      Px(static_cast<double>(yOffsetZeroDeg)), BlitStyleOf(blend), Px(mDrawRECT));
    return true;
}

bool IGraphicsLice::DrawRotatedMask(IBitmap* base, IBitmap* mask, IBitmap* top, int x, int y,
                                    double angle, const IChannelBlend* blend)
{
    if (!mDrawBitmap || !HasData(base) || !HasData(mask) || !HasData(top))
    {
        return false;
    }
    // The base goes through DrawBitmap so that it takes the same scaled-artwork or stretch path as
    // any other bitmap. The mask then rotates about the base's centre, and the top image is drawn
    // last. Only the top draw's result is returned.
    IRECT baseRect(x, y, x + base->mW, y + base->mH);
    DrawBitmap(base, &baseRect, 0, 0, blend);
    RotatedBlitBitmap(*mDrawBitmap, *ScaledImage(*mask), Px(x + base->mW / 2.0),
                      Px(y + base->mH / 2.0), angle, 0.0, BlitStyleOf(blend), Px(mDrawRECT));
    IRECT topRect(x, y, x + top->mW, y + top->mH);
    return DrawBitmap(top, &topRect, 0, 0, blend);
}

bool IGraphicsLice::DrawPoint(const IColor& color, float x, float y, const IChannelBlend* blend)
{
    if (!mDrawBitmap)
    {
        return false;
    }
    // Adding 0.5 before truncating rounds non-negative positions to the nearest pixel; for
    // example, x 3 at 150 % gives 4.5 + 0.5, which becomes pixel 5.
    DrawPixel(*mDrawBitmap, static_cast<int>(Px(x) + 0.5), static_cast<int>(Px(y) + 0.5),
              ShapeStyleOf(color, blend, false), Px(mDrawRECT));
    return true;
}

bool IGraphicsLice::ForcePixel(const IColor& color, int x, int y)
{
    if (!mDrawBitmap)
    {
        return false;
    }
    ::ForcePixel(*mDrawBitmap, Px(x), Px(y), color.Packed());
    return true;
}

bool IGraphicsLice::DrawLine(const IColor& color, float x1, float y1, float x2, float y2,
                             const IChannelBlend* blend, bool antiAlias)
{
    if (!mDrawBitmap)
    {
        return false;
    }
    ::DrawLine(*mDrawBitmap, Px(x1), Px(y1), Px(x2), Px(y2), ShapeStyleOf(color, blend, antiAlias),
               Px(mDrawRECT));
    return true;
}

bool IGraphicsLice::DrawArc(const IColor& color, float cx, float cy, float r, float minAngle,
                            float maxAngle, const IChannelBlend* blend, bool antiAlias)
{
    if (!mDrawBitmap)
    {
        return false;
    }
    ::DrawArc(*mDrawBitmap, Px(cx), Px(cy), Px(r), minAngle, maxAngle,
              ShapeStyleOf(color, blend, antiAlias), Px(mDrawRECT));
    return true;
}

bool IGraphicsLice::DrawCircle(const IColor& color, float cx, float cy, float r,
                               const IChannelBlend* blend, bool antiAlias)
{
    if (!mDrawBitmap)
    {
        return false;
    }
    ::DrawCircle(*mDrawBitmap, Px(cx), Px(cy), Px(r), ShapeStyleOf(color, blend, antiAlias),
                 Px(mDrawRECT));
    return true;
}

bool IGraphicsLice::FillIRect(const IColor& color, IRECT* rect, const IChannelBlend* blend)
{
    if (!mDrawBitmap || !rect)
    {
        return false;
    }
    FillRectangle(*mDrawBitmap, Px(*rect), ShapeStyleOf(color, blend, false), Px(mDrawRECT));
    return true;
}

bool IGraphicsLice::DrawIText(IText* text, const char* str, IRECT* rect)
{
    // A null or empty string counts as success and is checked before the bitmap, so having nothing
    // to draw is never reported as a failure.
    if (!str || !*str)
    {
        return true;
    }
    if (!mDrawBitmap || !text || !rect)
    {
        return false;
    }
    DrawText(*mDrawBitmap, ScaledFont(*text), str, text->mColor.Packed(), Px(*rect),
             AlignOf(text->mAlign), text->mOrientation, Px(mDrawRECT));
    return true;
}

IColor IGraphicsLice::GetPoint(int x, int y)
{
    // Without a bitmap, the result is transparent black.
    return mDrawBitmap ? IColor::FromPacked(ReadPixel(*mDrawBitmap, Px(x), Px(y)))
                       : IColor(0, 0, 0, 0);
}

void* IGraphicsLice::GetBits()
{
    return mDrawBitmap ? mDrawBitmap->Bits() : nullptr;
}

void IGraphicsLice::Resize(int width, int height)
{
    // The base class resizes first, so the bitmap and the drawing rectangle below are both
    // computed from the dimensions it sets.
    IGraphics::Resize(width, height);
    if (mDrawBitmap)
    {
        mDrawBitmap->Resize(ScaledWidth(), ScaledHeight());
    }
    mDrawRECT = IRECT(0, 0, mWidth, mHeight);
}

IBitmap IGraphicsLice::LoadIBitmap(int id, const char* fileName, int frames)
{
    // The cache is keyed by resource id, so every load of the same id shares one MemoryBitmap. A
    // failed load returns an IBitmap with null data that still keeps the frame count.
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
    // The whole source is stretched over the new bitmap with Clobber at full weight, and the frame
    // count is kept. Ownership moves from the unique_ptr to the cache through RetainBitmap.
    ScaledBlitBitmap(*scaled, *bitmap->mData, scaled->Bounds(), bitmap->mData->Bounds(),
                     {1.0f, BlendMode::Clobber}, scaled->Bounds());
    IBitmap result(scaled.release(), width, height, bitmap->mN);
    RetainBitmap(&result);
    return result;
}

IBitmap IGraphicsLice::CropBitmap(IBitmap* bitmap, IRECT* rect)
{
    // rect is in source pixels; the crop is a single frame, clipped to the new bitmap's bounds,
    // and is owned by the cache after RetainBitmap.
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

// The ends may come in either order, since min and max sort them, and each is clamped to the
// editor before scaling. For example, x 10 and y 5 to 7, at a scale where Px doubles, fill rows 10
// to 15 and columns 20 to 21. It writes pixels directly, ignoring the drawing rectangle and any
// blend.
void IGraphicsLice::WriteStraightLine(const IColor& color, int x1, int y1, int x2, int y2)
{
    if (!mDrawBitmap || mWidth <= 0 || mHeight <= 0)
    {
        return;
    }
    // Each editor pixel of the line covers its whole scaled area.
    auto clampX = [this](int x) { return std::clamp(x, 0, mWidth - 1); };
    auto clampY = [this](int y) { return std::clamp(y, 0, mHeight - 1); };
    const int top = Px(clampY(std::min(y1, y2)));
    const int bottom = Px(clampY(std::max(y1, y2)) + 1);
    const int left = Px(clampX(std::min(x1, x2)));
    const int right = Px(clampX(std::max(x1, x2)) + 1);
    for (int y = top; y < bottom; ++y)
    {
        for (int x = left; x < right; ++x)
        {
            ::ForcePixel(*mDrawBitmap, x, y, color.Packed());
        }
    }
}

void IGraphicsLice::RetainBitmap(IBitmap* bitmap)
{
    // The cache adopts the pixel data only if it does not already hold it, so a loaded bitmap or
    // one retained twice is never owned twice.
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
        // The IBitmap's pointer is cleared afterwards, so any later call through it fails HasData
        // instead of touching released pixels.
        BitmapCache::Instance().Release(bitmap->mData);
        bitmap->mData = nullptr;
    }
}
