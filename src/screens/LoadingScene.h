#pragma once
#include "engine/core/toolkit/Build.h"

namespace Corvane::Tellar::GFX {

// The first thing the player sees: the logo alone on the deep sky, faded in by its script.
struct LoadingScene {
    Engine::Image* Logo = nullptr;
};

LoadingScene BuildLoadingScene(Engine::Ui::Builder& ui, Engine::Ui::Under canvas);

} // namespace Corvane::Tellar::GFX
