// The browser owns the loop: each animation frame runs one Step, and nothing blocks
// the page between them. Run() never returns; quitting leaves for the start page.
#include "engine/core/driver/FrameLoop.h"
#include "engine/web/WebBridge.h"

#include <emscripten.h>

namespace Corvane::Engine {
namespace {

void OneFrame(void* arg)
{
    auto& loop = *static_cast<FrameLoop*>(arg);
    const double start = emscripten_get_now();
    const bool more = loop.Step();
    tellar_web_frame_done(emscripten_get_now() - start);
    if (loop.Frames() == 1) {
        tellar_web_first_frame();
    }
    if (!more) {
        emscripten_cancel_main_loop();
        tellar_web_quit();
    }
}

} // namespace

int FrameLoop::Run()
{
    // fps 0: the browser's animation frame; simulating an endless loop keeps this frame's
    // callers, and so the platform and services they own, alive for the page's lifetime.
    emscripten_set_main_loop_arg(OneFrame, this, 0, 1);
    return m_ExitCode;
}

} // namespace Corvane::Engine
