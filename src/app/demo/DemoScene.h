#pragma once

namespace Corvane::Engine {
class Scene;
}

namespace Corvane::Tellar::App::Demo {

// The engine's test scene: one screen with every widget, a render-texture cube and a fade.
void BuildDemoScene(Engine::Scene& scene);
// A loading screen that loads "Demo" in the background.
void BuildLoadingScene(Engine::Scene& scene);
// Registers "Demo" and "DemoLoading" with the scene manager.
void RegisterDemoScenes();

} // namespace Corvane::Tellar::App::Demo
