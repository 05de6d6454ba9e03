// A one-pixel rectangle outline drawn with filled rectangles, inside the given rectangle.
#pragma once

#include "gui/IColor.h"
#include "gui/IRECT.h"

class IGraphics;

void DrawOutline(IGraphics& graphics, const IColor& colour, const IRECT& rect);
