// The editor in a real window: the host's parent window, the editor opened into it through the
// effect record, a few editor ticks, and a screenshot of what the X server shows.
#include "core/Doravo.h"
#include "core/EffectFactory.h"
#include "draw/MemoryBitmap.h"
#include "gui/IGraphicsX11.h"
#include "tests/support/ParentWindow.h"
#include "tests/support/XServerTest.h"

#include <gtest/gtest.h>
// Xlib's macros (None, Bool, ...) after the test framework's headers, which use those names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <utility>
#include <vector>

namespace
{
// The editor's size when no scale has been set, as the first test checks. The second test expects
// double at scale 200 and 1080 by 975 at scale 150, which is 720 * 1.5 by 650 * 1.5.
constexpr int kWidth = 720;
constexpr int kHeight = 650;

// Host callback that answers every opcode with 0.
intptr_t SilentHost(AEffect*, int32_t, int32_t, intptr_t, void*, float)
{
    return 0;
}

// An X server, a connection to it and the host's window, of the editor's size, mapped.
class EditorWindow : public XServerTest
{
  protected:
    // ASSERT in the base SetUp only leaves that function, so a skipped or failed server setup is
    // checked here before the parent window is used. The test reads the parent's connection and id
    // from the two fields set below.
    void SetUp() override
    {
        XServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        ASSERT_TRUE(mParent.IsOpen());
        display = mParent.Connection();
        parent = mParent.Id();
    }

    ParentWindow mParent;
    Display* display = nullptr;
    Window parent = 0;
};

// Opens the plug-in, checks its editor rectangle, opens the editor into the parent window and
// ticks it. It then compares sampled pixels of the window with the editor's drawing bitmap and
// saves a PNG of the window.
TEST_F(EditorWindow, OpensIntoTheHostsWindowAndShowsTheOffScreenPicture)
{

    AEffect* effect = CreateEffect(&SilentHost);
    ASSERT_NE(nullptr, effect);
    // effOpen comes before effEditGetRect.
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    ERect* rect = nullptr;
    effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0.0f);
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(kWidth, rect->right - rect->left);
    EXPECT_EQ(kHeight, rect->bottom - rect->top);
    // effEditOpen receives the parent's X window id in its pointer argument and must answer
    // nonzero.
    ASSERT_NE(0, effect->dispatcher(effect, effEditOpen, 0, 0,
                                    reinterpret_cast<void*>(static_cast<intptr_t>(parent)), 0.0f));
    // effect->object is cast through IPlugVST to reach the plug-in and its graphics object.
    Doravo& plug = *static_cast<Doravo*>(static_cast<IPlugVST*>(effect->object));
    auto& graphics = dynamic_cast<IGraphicsX11&>(*plug.GetGraphics());
    // Ticks far enough apart that every one redraws what is dirty.
    for (uint64_t ms = 1000; ms < 1000 + 10 * 100; ms += 100)
    {
        // Ten ticks from 1000 to 1900 ms, 100 ms apart.
        graphics.IdleAt(ms);
    }
    // XSync makes the server finish the drawing before the window is read back.
    XSync(display, False);

    // The parent window is grabbed: the editor draws inside it, so its contents show there.
    XImage* image = XGetImage(display, parent, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    ASSERT_NE(nullptr, image);
    const MemoryBitmap& drawn = *graphics.DrawingBitmap();
    int differing = 0;
    // Every seventh pixel on both axes, 103 columns by 93 rows. Only the low 24 bits are compared,
    // so any top byte is ignored.
    for (int y = 0; y < kHeight; y += 7)
    {
        for (int x = 0; x < kWidth; x += 7)
        {
            const uint32_t shown = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
            differing += shown != (drawn.Row(y)[x] & 0xFFFFFFu) ? 1 : 0;
        }
    }
    EXPECT_EQ(0, differing) << "pixels of the window that differ from the editor's picture";

    // Raw X pixel values are copied into RGB24 words without any mask conversion.
    cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    unsigned char* bytes = cairo_image_surface_get_data(shot);
    const int stride = cairo_image_surface_get_stride(shot);
    for (int y = 0; y < kHeight; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(bytes + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < kWidth; ++x)
        {
            row[x] = static_cast<uint32_t>(XGetPixel(image, x, y));
        }
    }
    // Cairo must be told about writes made directly to a surface's data.
    cairo_surface_mark_dirty(shot);
    EXPECT_EQ(CAIRO_STATUS_SUCCESS,
              cairo_surface_write_to_png(shot, SOVEL_SCREENSHOT_DIR "/editor-window.png"));
    cairo_surface_destroy(shot);
    XDestroyImage(image);

    // The editor is closed before the plug-in.
    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

// The host's requests to size its window, as audioMasterSizeWindow brings them.
std::vector<std::pair<int, int>> gSizeRequests;

// Records each size request as width (index) and height (value) and answers 1; every other opcode
// gets 0.
intptr_t SizingHost(AEffect*, int32_t opcode, int32_t index, intptr_t value, void*, float)
{
    if (opcode == audioMasterSizeWindow)
    {
        gSizeRequests.emplace_back(index, static_cast<int>(value));
        return 1;
    }
    return 0;
}

TEST_F(EditorWindow, ANewScaleResizesTheWindowAndAsksTheHostToFollow)
{
    // gSizeRequests is a global that outlives each test, so it is emptied first.
    gSizeRequests.clear();
    AEffect* effect = CreateEffect(&SizingHost);
    ASSERT_NE(nullptr, effect);
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    Doravo& plug = *static_cast<Doravo*>(static_cast<IPlugVST*>(effect->object));
    auto& graphics = dynamic_cast<IGraphicsX11&>(*plug.GetGraphics());
    // Setting a scale before any window exists asks the host for nothing; the scale shows only in
    // the rectangle reported afterwards.
    graphics.SetScale(200);
    EXPECT_TRUE(gSizeRequests.empty()) << "no window yet: the host asks for the size";
    ERect* rect = nullptr;
    effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0.0f);
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(2 * kWidth, rect->right - rect->left);
    EXPECT_EQ(2 * kHeight, rect->bottom - rect->top);
    ASSERT_NE(0, effect->dispatcher(effect, effEditOpen, 0, 0,
                                    reinterpret_cast<void*>(static_cast<intptr_t>(parent)), 0.0f));
    const auto window = static_cast<Window>(reinterpret_cast<uintptr_t>(graphics.GetWindow()));
    ASSERT_NE(0u, window);

    // Scale 150 after opening must give exactly one request, 1080 by 975, a matching rectangle and
    // an editor window resized to it.
    graphics.SetScale(150);
    ASSERT_EQ((std::vector<std::pair<int, int>>{{1080, 975}}), gSizeRequests);
    effect->dispatcher(effect, effEditGetRect, 0, 0, &rect, 0.0f);
    EXPECT_EQ(1080, rect->right - rect->left);
    EXPECT_EQ(975, rect->bottom - rect->top);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    EXPECT_EQ(1080, attributes.width);
    EXPECT_EQ(975, attributes.height);
    // Setting the same scale again must leave the request count at one.
    graphics.SetScale(150);
    EXPECT_EQ(1u, gSizeRequests.size()) << "the same size again asks nothing";

    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}
} // namespace
