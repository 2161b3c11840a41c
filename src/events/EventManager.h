#pragma once
#include "events/EventArgs.h"
#include "events/EventInvoker.h"

#include <cstddef>

namespace Corvane::Tellar::Events {

// The process's one set of channels, in catalogue order.
class EventManager {
public:
    template <class T> using EventInvoker = PayloadEventInvoker<T>;

    static inline EventInvoker<LanguageChangedEventArgs> LanguageChanged;
    static inline Events::EventInvoker SoundButtonPressed;
    static inline EventInvoker<BooleanEventArgs> SoundChanged;
    static inline EventInvoker<GameModeChangedEventArgs> GameModeChanged;
    static inline EventInvoker<NavigationEventArgs> NavigateTo;
    static inline EventInvoker<NavigationEventArgs> NavigationFinished;
    static inline EventInvoker<ReloadLearningModeArgs> ReloadLearningMode;
    static inline EventInvoker<ScheduleNotificationEventArgs> ScheduleNotification;
    static inline EventInvoker<InitializeGameEventArgs> InitializeGame;
    static inline Events::EventInvoker PauseGame;
    static inline Events::EventInvoker ResumeGame;
    static inline Events::EventInvoker RestartGame;
    static inline EventInvoker<AnswerSelectedEventArgs> AnswerSelected;
    static inline EventInvoker<RenderFlagWithDescriptionEventArgs> RenderFlagWithDescription;
    static inline EventInvoker<RenderResultFieldEventArgs> RenderResultField;
    static inline EventInvoker<FlagWithDescriptionRenderedEventArgs> FlagWithDescriptionRendered;
    static inline EventInvoker<FlagWithDescriptionRenderedEventArgs> ReplaceFinalImage;
    static inline Events::EventInvoker FlagIsUp;
    static inline Events::EventInvoker FlagIsDown;
    static inline EventInvoker<BooleanEventArgs> AnswerEvaluated;
    static inline EventInvoker<GameplayStateChangedEventArgs> GameplayStateChanged;
    static inline EventInvoker<LearningModeStateChangedEventArgs> LearningModeStateChanged;
    static inline EventInvoker<UpdateContentEventArgs> UpdateContent;
    static inline Events::EventInvoker GameEnded;
    static inline EventInvoker<LearningModeEventArgs> LearningModeChanged;
    static inline EventInvoker<ReportAnswerEventArgs> ReportAnswer;
    static inline EventInvoker<ReportSessionEventArgs> ReportSession;
    static inline EventInvoker<RenderCanvasesEventArgs> RenderCanvases;
    static inline EventInvoker<NavigationStartedEventArgs> NavigationStarted;
    static inline EventInvoker<NavigationAnimationStartedEventArgs> NavigationAnimationStarted;
    static inline Events::EventInvoker NavigationAnimationEnded;
    static inline Events::EventInvoker BackButtonPressed;

    static constexpr int ChannelCount = 32;

    // Empties every channel: a new scene in the same process (tests) starts clean.
    static void ClearAllListeners();
    // Subscriptions alive on every channel together: what a long run watches for leaks.
    static std::size_t ListenerCount();
};

} // namespace Corvane::Tellar::Events
