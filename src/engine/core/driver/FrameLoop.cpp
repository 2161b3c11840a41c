#include "engine/core/driver/FrameLoop.h"

#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/input/Input.h"
#include "engine/core/input/Screen.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Graphics.h"
#include "engine/core/ui/Canvas.h"
#include "engine/core/ui/Tween.h"

#include <sys/resource.h>

#include <cmath>

namespace Corvane::Engine {

long PeakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void RenderScene(Scene& scene)
{
    Graphics& g = Graphics::Current();
    const glm::ivec2 size = g.DisplaySize();
    g.BeginPass(nullptr, PixelRect{0, 0, size.x, size.y});
    g.Clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    g.EndPass();
    for (Camera* camera : Camera::AllCameras(scene)) {
        camera->Render();
    }
}

FrameLoop::FrameLoop(Platform& platform, FrameLoopOptions options)
    : m_Platform(platform), m_Options(std::move(options)), m_LastFrame(std::chrono::steady_clock::now())
{
}

#ifndef __EMSCRIPTEN__
// In a browser the page's animation frame drives Step (engine/web).
int FrameLoop::Run()
{
    while (Step()) {
    }
    return m_ExitCode;
}
#endif

bool FrameLoop::Step()
{
    using Clock_ = std::chrono::steady_clock;
    const auto frameStart = Clock_::now();
    Input::BeginFrame();
    if (!m_Platform.PumpEvents()) {
        return false;
    }
    const glm::ivec2 size = m_Platform.DrawableSize();
    Screen::Set(size.x, size.y);
    Screen::SetTopInset(m_Options.SafeAreaTop);
    Graphics::Current().SetDisplaySize(size);

    double dtMs = m_Options.FixedDtMs ? *m_Options.FixedDtMs : std::chrono::duration<double, std::milli>(frameStart - m_LastFrame).count();
    if (m_Frames == 0 && !m_Options.FixedDtMs) {
        dtMs = 1000.0 / 60.0;
    }
    m_LastFrame = frameStart;

    std::vector<std::string> shots;
    std::int64_t clockJumpMs = 0;
    if (m_Options.Script) {
        const Driver::FrameActions a = m_Options.Script->NextFrame(dtMs);
        if (a.Quit) {
            return false;
        }
        const glm::vec2 at = Driver::ReferenceToScreen(a.PointerAt, size.x, size.y);
        switch (a.Pointer) {
        case Driver::FrameActions::PointerKind::Press: Input::FeedMouseButton(0, true, at); break;
        case Driver::FrameActions::PointerKind::Move: Input::FeedMouseMove(at); break;
        case Driver::FrameActions::PointerKind::Release: Input::FeedMouseButton(0, false, at); break;
        case Driver::FrameActions::PointerKind::None: break;
        }
        if (a.BackKey) {
            Input::FeedBackKey();
        }
        shots = a.Shots;
        clockJumpMs = a.ClockAdvanceMs;
    }

    Time::BeginFrame(static_cast<float>(dtMs / 1000.0));
    if (auto* manual = dynamic_cast<ManualClock*>(&Engine::Clock::Current())) {
        // Whole milliseconds to the clock; the fractions add up over frames.
        m_ClockRemainderMs += dtMs;
        const auto whole = static_cast<std::int64_t>(std::floor(m_ClockRemainderMs));
        m_ClockRemainderMs -= static_cast<double>(whole);
        manual->AdvanceMilliseconds(whole + clockJumpMs);
    } else if (clockJumpMs != 0) {
        Log::Error("The script moves the clock, but the device clock is not a manual one");
    }

    SceneManager::Update();
    Tween::Update(static_cast<float>(dtMs / 1000.0));
    if (Scene* scene = SceneManager::ActiveScene()) {
        Canvas::ForceUpdateCanvases(*scene);
        RenderScene(*scene);
    }
    for (const std::string& name : shots) {
        PngCodec* codec = PngCodec::Current();
        const PixelImage picture = Graphics::Current().ReadPixels(nullptr);
        const auto file = m_Options.ShotsDir / (name + ".png");
        if (codec == nullptr || picture.Empty() || !codec->Write(file, picture)) {
            Log::Error("Cannot write the screenshot " + file.string());
            m_ExitCode = 1;
        }
    }
    if (m_Options.AfterFrame) {
        m_Options.AfterFrame(m_Frames);
    }
    m_Platform.Present();
    const auto frameEnd = Clock_::now();
    if (m_Frames == 0) {
        m_Stats.SetStartupMs(std::chrono::duration<double, std::milli>(frameEnd - m_Options.ProcessStart).count());
    } else {
        // The first frame builds the scene: it is start-up, not a frame time.
        m_Stats.AddFrame(std::chrono::duration<double, std::milli>(frameEnd - frameStart).count());
    }
    ++m_Frames;
    // The game quits through the device; the frame it asked in is still shown.
    if (Device::Current().QuitRequested()) {
        return false;
    }
    return m_Options.MaxFrames <= 0 || m_Frames < m_Options.MaxFrames;
}

} // namespace Corvane::Engine
