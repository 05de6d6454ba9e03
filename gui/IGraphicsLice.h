// The drawing half of the editor surface: an off-screen 32-bit bitmap of the editor's size, the
// drawing operations on it, and the bitmaps from the process-wide cache. Every drawing operation
// stays inside the current drawing rectangle, so a redraw never paints over pixels that the
// same pass does not repaint underneath.
//
// At a scale above 100 % (EditorScale) the bitmap holds that many more pixels: the operations
// take editor coordinates and draw at the scale, with the artwork drawn for it and fonts of the
// scaled size, so the controls never know.
#pragma once

#include "gui/EditorScale.h"
#include "gui/IGraphics.h"

#include <memory>
#include <unordered_map>
#include <vector>

class MemoryBitmap;
class TextFont;
struct PixelRect;

class IGraphicsLice : public IGraphics
{
  public:
    using IGraphics::IGraphics;
    ~IGraphicsLice() override;

    void PrepDraw() override;
    bool DrawBitmap(IBitmap* bitmap, IRECT* dest, int srcX, int srcY,
                    const IChannelBlend* blend = nullptr) override;
    bool DrawRotatedBitmap(IBitmap* bitmap, int destCtrX, int destCtrY, double angle,
                           int yOffsetZeroDeg = 0, const IChannelBlend* blend = nullptr) override;
    bool DrawRotatedMask(IBitmap* base, IBitmap* mask, IBitmap* top, int x, int y, double angle,
                         const IChannelBlend* blend = nullptr) override;
    bool DrawPoint(const IColor& color, float x, float y,
                   const IChannelBlend* blend = nullptr) override;
    bool ForcePixel(const IColor& color, int x, int y) override;
    bool DrawLine(const IColor& color, float x1, float y1, float x2, float y2,
                  const IChannelBlend* blend = nullptr, bool antiAlias = false) override;
    bool DrawArc(const IColor& color, float cx, float cy, float r, float minAngle, float maxAngle,
                 const IChannelBlend* blend = nullptr, bool antiAlias = false) override;
    bool DrawCircle(const IColor& color, float cx, float cy, float r,
                    const IChannelBlend* blend = nullptr, bool antiAlias = false) override;
    bool FillIRect(const IColor& color, IRECT* rect, const IChannelBlend* blend = nullptr) override;
    // Text is drawn by the back end here rather than by the window: the fonts come from
    // fontconfig, not from the window system.
    bool DrawIText(IText* text, const char* str, IRECT* rect) override;
    IColor GetPoint(int x, int y) override;
    void* GetBits() override;
    void Resize(int width, int height) override;
    IBitmap LoadIBitmap(int id, const char* fileName, int frames = 1) override;
    IBitmap ScaleBitmap(IBitmap* bitmap, int width, int height) override;
    IBitmap CropBitmap(IBitmap* bitmap, IRECT* rect) override;
    void DrawVerticalLine(const IColor& color, int xi, int yLo, int yHi) override;
    void DrawHorizontalLine(const IColor& color, int yi, int xLo, int xHi) override;
    void RetainBitmap(IBitmap* bitmap) override;
    void ReleaseBitmap(IBitmap* bitmap) override;

    // The drawing bitmap (null before PrepDraw), for the window's copy to the screen.
    const MemoryBitmap* DrawingBitmap() const { return mDrawBitmap.get(); }

    // Percent of EditorScale::kChoices; anything else is ignored. Every control is redrawn.
    virtual void SetScale(int percent);
    int Scale() const { return mScale; }
    // The editor's size in screen pixels at the current scale.
    int ScaledWidth() const { return Px(mWidth); }
    int ScaledHeight() const { return Px(mHeight); }

  protected:
    // An axis-parallel line written directly, ends included, clamped to the bitmap.
    void WriteStraightLine(const IColor& color, int x1, int y1, int x2, int y2);

    int Px(int value) const { return EditorScale::Scaled(value, mScale); }
    double Px(double value) const { return value * mScale / 100.0; }
    PixelRect Px(const IRECT& rect) const;
    // The image of the bitmap drawn for the current scale: the artwork's own when the module
    // carries it, else the 100 % image (drawn stretched).
    const MemoryBitmap* ScaledImage(const IBitmap& bitmap);
    const TextFont& ScaledFont(const IText& text);
    // Decodes the module's artwork for the current scale into the process-wide cache now, so
    // that drawing (under the plug-in lock) only looks images up.
    void PreloadScaledImages();

    std::unique_ptr<MemoryBitmap> mDrawBitmap;
    int mScale = EditorScale::kDefault;

  private:
    std::unordered_map<const MemoryBitmap*, const MemoryBitmap*> mScaledImages;
    std::vector<std::unique_ptr<TextFont>> mScaledFonts;
};
