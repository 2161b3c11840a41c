#include "scene/GameScriptWorld.h"

#include "content/Enums.h"
#include "engine/core/SceneManager.h"
#include "scene/GameScenes.h"
#include "shell/MainScript.h"
#include "shell/StartupScreens.h"

namespace Corvane::Tellar::Scenes {
namespace {

template <class T> T* Find(Engine::Scene* scene)
{
    if (scene == nullptr) {
        return nullptr;
    }
    for (Engine::Component* c : scene->ComponentsInCreationOrder()) {
        if (auto* found = dynamic_cast<T*>(c)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::string> GameScriptWorld::CurrentStage()
{
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    if (const MainScript* main = Find<MainScript>(scene)) {
        return Objects::GameStageName(main->CurrentStage());
    }
    // Before the main scene runs, the loading scene is all there is.
    return scene != nullptr ? scene->Name() : LoadingSceneName;
}

std::optional<bool> GameScriptWorld::TransitionRunning()
{
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    const MainScript* main = Find<MainScript>(scene);
    if (main == nullptr) {
        return true;
    }
    const auto* landing = Find<GFX::CanvasScripts::LandingCanvasScript>(scene);
    return main->NavigationAnimation() || (landing != nullptr && landing->gameObject().ActiveInHierarchy());
}

} // namespace Corvane::Tellar::Scenes
