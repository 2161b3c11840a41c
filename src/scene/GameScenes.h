#pragma once
#include "content/Enums.h"
#include "engine/core/Scene.h"

#include <glm/glm.hpp>

#include <map>
#include <string>

namespace Corvane::Engine {
class Camera;
class Canvas;
} // namespace Corvane::Engine

namespace Corvane::Tellar {
class MainScript;
class QuitScript;
namespace GFX {
class CanvasController;
class CubesAnimationScript;
namespace CanvasScripts {
class GameScript;
class LandingCanvasScript;
} // namespace CanvasScripts
} // namespace GFX
} // namespace Corvane::Tellar

namespace Corvane::Tellar::Scenes {

inline const std::string LoadingSceneName = "Loading";
inline const std::string MainSceneName = "MainMenu";

// The layer the screens are drawn on, and the one the transition's boxes turn on, out of the screens' sight.
inline constexpr int UiLayer = 5;
inline constexpr int CubeLayer = 8;

// What the main scene's builder made, for whoever looks at the running game.
struct MainScene {
    MainScript* Main = nullptr;
    GFX::CanvasController* Canvases = nullptr;
    GFX::CubesAnimationScript* Cube = nullptr;
    GFX::CanvasScripts::LandingCanvasScript* Landing = nullptr;
    QuitScript* Quit = nullptr;
    GFX::CanvasScripts::GameScript* Game = nullptr;
    Engine::Camera* MainCamera = nullptr;
    std::map<Objects::GameStage, Engine::Canvas*> Canvas;
};

// The scale of a screen's content layer inside its canvas (which is stretched to the
// screen) that shows the reference layout evenly and whole: by the height on a screen
// wider than 9:16, by the width on a taller one, centred with the sky around it.
glm::vec2 ContentScale(float screenWidth, float screenHeight);

// The logo on the sky, fading in while the main scene loads behind it.
void BuildLoadingScene(Engine::Scene& scene);
// Every screen of the game, each on its canvas, the cameras that show and capture them, and the transition.
MainScene BuildMainScene(Engine::Scene& scene);
// Registers both scenes with the scene manager under their names.
void RegisterGameScenes();

} // namespace Corvane::Tellar::Scenes
