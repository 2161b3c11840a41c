#include "events/EventManager.h"

namespace Corvane::Tellar::Events {
namespace {

// Calls `each` with every channel of the bus.
template <class Each> void ForEachChannel(Each each)
{
    using E = EventManager;
    const auto all = [&](auto&... channel) { (each(channel), ...); };
    all(E::LanguageChanged, E::SoundButtonPressed, E::SoundChanged, E::GameModeChanged, E::NavigateTo, E::NavigationFinished, E::ReloadLearningMode,
        E::ScheduleNotification, E::InitializeGame, E::PauseGame, E::ResumeGame, E::RestartGame, E::AnswerSelected, E::RenderFlagWithDescription,
        E::RenderResultField, E::FlagWithDescriptionRendered, E::ReplaceFinalImage, E::FlagIsUp, E::FlagIsDown, E::AnswerEvaluated, E::GameplayStateChanged,
        E::LearningModeStateChanged, E::UpdateContent, E::GameEnded, E::LearningModeChanged, E::ReportAnswer, E::ReportSession, E::RenderCanvases,
        E::NavigationStarted, E::NavigationAnimationStarted, E::NavigationAnimationEnded, E::BackButtonPressed);
}

} // namespace

void EventManager::ClearAllListeners()
{
    ForEachChannel([](auto& channel) { channel.ClearListeners(); });
}

std::size_t EventManager::ListenerCount()
{
    std::size_t count = 0;
    ForEachChannel([&count](const auto& channel) { count += channel.ListenerCount(); });
    return count;
}

} // namespace Corvane::Tellar::Events
