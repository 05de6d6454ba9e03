// One instance entered from three threads the way a host and its editor do: the audio thread
// records and plays (publishing meters, positions, the take and texts for the editor), the
// host's main thread sets parameters, loads state and changes programs, and the editor's thread
// clicks and drags its controls through X events, switches views, closes and reopens the window
// and pulls and draws on effEditIdle. Built for the thread sanitizer, which reports any access
// that neither the plug-in lock nor the display exchange orders; every flavour checks what the
// threads leave: finite audio, no take left running, the last status shown, the clicks heard.
#include "gui/IControl.h"
#include "gui/IGraphics.h"
#include "gui/ITextControl.h"
#include "tests/support/LooperHost.h"
#include "tests/support/ParentWindow.h"
#include "tests/support/PointerEvents.h"
#include "tests/support/XServerTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>
// Xlib's macros (None, Bool, ...) after the test framework's headers, which use those names.
#include "ui/LooperEditor.h"
#include <X11/Xlib.h>
#undef Status // the footer's Status() above

namespace
{
constexpr int kBlocks = 4000;

std::vector<char> SavedState(AEffect* effect)
{
    void* data = nullptr;
    const intptr_t size = effect->dispatcher(effect, effGetChunk, 1, 0, &data, 0.0f);
    const char* bytes = static_cast<const char*>(data);
    return std::vector<char>(bytes, bytes + size);
}

// Centres of the controls that drive the given parameters. The controls are built once with the
// instance and never move, so reading their rectangles needs no lock.
std::vector<std::pair<int, int>> ControlCentres(IGraphics& graphics,
                                                std::initializer_list<int> params)
{
    std::vector<std::pair<int, int>> centres;
    for (int i = 0; i < graphics.NControls(); ++i)
    {
        const IControl* control = graphics.GetControl(i);
        for (int param : params)
        {
            if (control->ParamIdx() == param)
            {
                const IRECT& r = control->GetRECT();
                centres.emplace_back((r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
            }
        }
    }
    return centres;
}

TEST_F(XServerTest, AudioHostAndEditorThreadsOnOneInstance)
{
    // Clicks sent while the editor closes and reopens may hit the closing window.
    const PointerEvents::ErrorCount xErrors;

    StubHost host;
    LooperHost looper(host);
    AEffect* effect = looper.Effect();
    looper.SetCollecting(false);
    const std::vector<char> state = SavedState(effect);
    std::atomic<bool> audioDone{false};
    std::atomic<bool> finite{true};
    std::atomic<bool> hostDone{false};
    std::string shownStatus;

    std::thread audio(
        [&]
        {
            for (int block = 0; block < kBlocks; ++block)
            {
                looper.Run(256, 256,
                           [](long long i, int c)
                           { return 0.3 * std::sin(0.01 * static_cast<double>(i) + c); });
                finite = finite && std::isfinite(looper.Out(0)[255]);
            }
            audioDone = true;
        });
    std::thread hostMain(
        [&]
        {
            for (int i = 0; !audioDone; ++i)
            {
                effect->setParameter(effect, kRecord, i % 40 < 20 ? 1.0f : 0.0f);
                effect->setParameter(effect, kTrackLevelFirst + i % 4,
                                     static_cast<float>(i % 7) / 6.0f);
                effect->setParameter(effect, kRecNext, static_cast<float>(i % 2));
                if (i % 25 == 0)
                {
                    effect->dispatcher(effect, effSetChunk, 1, static_cast<intptr_t>(state.size()),
                                       const_cast<char*>(state.data()), 0.0f);
                }
                if (i % 30 == 0)
                {
                    effect->dispatcher(effect, effSetProgram, 0, (i / 30) % 6, nullptr, 0.0f);
                }
                char text[64];
                effect->dispatcher(effect, effGetParamDisplay, kWet, 0, text, 0.0f);
                std::this_thread::yield();
            }
            effect->setParameter(effect, kRecord, 0.0f);
            hostDone = true;
        });
    std::thread editorThread(
        [&]
        {
            ParentWindow parent;
            ASSERT_TRUE(parent.IsOpen());
            Display* display = parent.Connection();
            effect->dispatcher(effect, effEditOpen, 0, 0, parent.ForEditOpen(), 0.0f);
            const Window editor = parent.EditorWindow();
            auto& graphics = *static_cast<IGraphics*>(looper.Plug().GetGraphics());
            const auto centres = ControlCentres(
                graphics, {kUndo, kRedo, kTrackLevelFirst, kTrackLevelFirst + 1, kWet, kLayersView,
                           kTracksView, kLayerPrev, kLayerNext, kLayerLevel});
            Window window = editor;
            for (size_t i = 0; !audioDone; ++i)
            {
                if (window != 0 && !centres.empty())
                {
                    // A press, a drag in steps, a release.
                    const auto [x, y] = centres[i % centres.size()];
                    PointerEvents::Press(display, window, x, y);
                    for (int step = 1; step <= 3; ++step)
                    {
                        PointerEvents::DragTo(display, window, x, y - 4 * step);
                    }
                    PointerEvents::Release(display, window, x, y - 12);
                    XFlush(display);
                }
                effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f);
                if (i % 200 == 199)
                {
                    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
                    effect->dispatcher(effect, effEditOpen, 0, 0, parent.ForEditOpen(), 0.0f);
                    window = parent.EditorWindow();
                }
            }
            while (!hostDone)
            {
                std::this_thread::yield();
            }
            effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f);
            shownStatus = looper.Plug().Panels().Editor()->Footer().Status()->GetTextForPlug();
            effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
        });
    audio.join();
    hostMain.join();
    editorThread.join();
    EXPECT_TRUE(finite);
    EXPECT_FALSE(looper.Plug().IsRecording());
    // The last idle, after every other thread was done, showed the last status.
    EXPECT_EQ(looper.Plug().StatusText(), shownStatus);
    // The editor's clicks reached its controls: their changes were announced to the host.
    EXPECT_FALSE(host.automated.empty());
    EXPECT_EQ(xErrors.Others(), 0) << "X errors other than clicks on a closing window";
}
} // namespace
