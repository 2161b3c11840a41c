#include "shell/MainMenuScript.h"

#include "engine/core/ui/Button.h"
#include "events/EventManager.h"
#include "integration/IntegrationManager.h"

#include <functional>

namespace Corvane::Tellar::GFX::CanvasScripts {

using Events::EventManager;
using Events::MakeArgs;
using Objects::GameMode;
using Objects::GameStage;

namespace {

void Bind(Engine::Button* button, std::function<void()> action)
{
    if (button != nullptr) {
        button->AddListener(std::move(action));
    }
}

void Navigate(GameStage stage) { EventManager::NavigateTo.Invoke(MakeArgs<Events::NavigationEventArgs>(stage)); }

} // namespace

void MainMenuScript::Awake()
{
    Bind(CountriesButton, [] { NavigateToGameplay(GameMode::Countries); });
    Bind(CapitalsButton, [] { NavigateToGameplay(GameMode::Capitals); });
    Bind(ShapesButton, [] { NavigateToGameplay(GameMode::Shapes); });
    Bind(SettingsButton, [] { Navigate(GameStage::Options); });
    Bind(LearningModeButton, [] { Navigate(GameStage::LearningMode); });
    Bind(LeaderboardsButton, [] {
        if (IntegrationManager* integration = IntegrationManager::Instance()) {
            integration->ShowLeaderboards();
        }
    });
    Bind(AchievementsButton, [] {
        if (IntegrationManager* integration = IntegrationManager::Instance()) {
            integration->ShowAchievements();
        }
    });
}

void MainMenuScript::NavigateToGameplay(GameMode gm)
{
    EventManager::GameModeChanged.Invoke(MakeArgs<Events::GameModeChangedEventArgs>(gm));
    EventManager::NavigateTo.Invoke(MakeArgs<Events::NavigationEventArgs>(GameStage::Game, true));
}

} // namespace Corvane::Tellar::GFX::CanvasScripts
