#pragma once
#include "engine/core/driver/Script.h"

namespace Corvane::Tellar::Scenes {

// What a play-through script asks of the running game: the screen shown, whether
// one screen is still turning into another (the start-up fades count as turning), and
// the game screen's question, its answers and its end.
class GameScriptWorld : public Engine::Driver::ScriptWorld {
public:
    std::optional<std::string> CurrentStage() override;
    std::optional<bool> TransitionRunning() override;
    std::optional<bool> QuestionTakesAnswers() override;
    std::optional<std::string> AnswerTarget(bool right) override;
    std::optional<bool> GameOverTakesTaps() override;
    std::optional<Drag> HintDrag() override;
};

} // namespace Corvane::Tellar::Scenes
