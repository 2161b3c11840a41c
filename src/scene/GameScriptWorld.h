#pragma once
#include "engine/core/driver/Script.h"

namespace Corvane::Tellar::Scenes {

// What a play-through script asks of the running game: the screen shown and whether
// one screen is still turning into another (the start-up fades count as turning).
class GameScriptWorld : public Engine::Driver::ScriptWorld {
public:
    std::optional<std::string> CurrentStage() override;
    std::optional<bool> TransitionRunning() override;
};

} // namespace Corvane::Tellar::Scenes
