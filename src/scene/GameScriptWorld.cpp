#include "scene/GameScriptWorld.h"

#include "content/Enums.h"
#include "engine/core/SceneManager.h"
#include "game_screen/GameScript.h"
#include "gameplay/GameplayController.h"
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

using GFX::CanvasScripts::GameScript;

// The game screen when it is the screen shown and at rest; nullptr otherwise.
const GameScript* ShownGame()
{
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    const MainScript* main = Find<MainScript>(scene);
    if (main == nullptr || main->CurrentStage() != Objects::GameStage::Game || main->NavigationAnimation()) {
        return nullptr;
    }
    const GameScript* game = Find<GameScript>(scene);
    return game != nullptr && game->gameObject().ActiveInHierarchy() ? game : nullptr;
}

// No card is being prepared and the answer buttons would act on a tap.
bool AtRest(const GameScript& game) { return game.TakesAnswers() && !GameplayController::UpdateContentAfterOperation; }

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

std::optional<bool> GameScriptWorld::QuestionTakesAnswers()
{
    const GameScript* game = ShownGame();
    return game != nullptr && AtRest(*game) && !game->GameOver() && !game->Answers().empty() && game->CorrectAnswer() != nullptr;
}

std::optional<std::string> GameScriptWorld::AnswerTarget(bool right)
{
    const GameScript* game = ShownGame();
    if (game == nullptr || game->CorrectAnswer() == nullptr) {
        return std::nullopt;
    }
    const auto& answers = game->Answers();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i] != nullptr && (answers[i]->Id == game->CorrectAnswer()->Id) == right) {
            return "AnswerButton" + std::to_string(i);
        }
    }
    return std::nullopt;
}

std::optional<bool> GameScriptWorld::GameOverTakesTaps()
{
    const GameScript* game = ShownGame();
    return game != nullptr && AtRest(*game) && game->GameOver();
}

std::optional<Engine::Driver::ScriptWorld::Drag> GameScriptWorld::HintDrag()
{
    const GameScript* game = ShownGame();
    if (game == nullptr) {
        return std::nullopt;
    }
    // From the picture just below the roller, down as far as the card comes; the layout
    // stands scaled on the screen the reference spans.
    const glm::vec2 from{GameScript::LayoutCentre.x, -game->LowerRollerEdge() + 100.0f};
    const glm::vec2 scale = game->ContentScale();
    Drag drag;
    drag.From = GameScript::LayoutCentre + (from - GameScript::LayoutCentre) * scale;
    drag.To = drag.From + glm::vec2(0.0f, game->PullLimit() * scale.y);
    return drag;
}

} // namespace Corvane::Tellar::Scenes
