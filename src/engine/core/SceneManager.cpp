#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

#include <map>

namespace Corvane::Engine {
namespace {
struct Pending {
    std::shared_ptr<SceneLoadOperation> Operation;
    std::unique_ptr<Scene> Built;
};

struct State {
    std::map<std::string, SceneManager::Builder, std::less<>> Builders;
    std::unique_ptr<Scene> Active;
    std::unique_ptr<Pending> Load;
    // A scene asked for during the running scene's frame takes over after it.
    std::unique_ptr<Scene> Replacement;
    bool Updating = false;
};

State& S()
{
    static State state;
    return state;
}

std::unique_ptr<Scene> Build(std::string_view name)
{
    auto it = S().Builders.find(name);
    if (it == S().Builders.end()) {
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(std::string(name));
    it->second(*scene);
    return scene;
}
} // namespace

void SceneManager::Register(std::string name, Builder builder) { S().Builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return S().Builders.find(name) != S().Builders.end(); }

bool SceneManager::LoadScene(std::string_view name)
{
    auto scene = Build(name);
    if (!scene) {
        Log::Error("No scene named \"" + std::string(name) + "\"");
        return false;
    }
    if (S().Updating) {
        S().Replacement = std::move(scene);
        return true;
    }
    // The old scene goes first: its objects must not outlive what they point to.
    S().Active.reset();
    S().Active = std::move(scene);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    auto op = std::make_shared<SceneLoadOperation>();
    op->Name = std::string(name);
    if (!IsRegistered(name)) {
        Log::Error("No scene named \"" + std::string(name) + "\"");
        op->Failed = true;
        op->IsDone = true;
        return op;
    }
    S().Load = std::make_unique<Pending>(Pending{op, nullptr});
    return op;
}

Scene* SceneManager::ActiveScene() { return S().Active.get(); }

void SceneManager::Update()
{
    State& s = S();
    if (s.Load) {
        if (!s.Load->Built) {
            s.Load->Built = Build(s.Load->Operation->Name);
            s.Load->Operation->Progress = 0.9f;
        } else {
            s.Active.reset();
            s.Active = std::move(s.Load->Built);
            s.Load->Operation->Progress = 1.0f;
            s.Load->Operation->IsDone = true;
            s.Load.reset();
        }
    }
    if (s.Active) {
        struct Guard {
            bool& Flag;
            ~Guard() { Flag = false; }
        } guard{s.Updating};
        s.Updating = true;
        s.Active->Update();
    }
    if (s.Replacement) {
        s.Active.reset();
        s.Active = std::move(s.Replacement);
    }
}

void SceneManager::Reset()
{
    State& s = S();
    s.Load.reset();
    s.Replacement.reset();
    s.Active.reset();
    s.Builders.clear();
}

} // namespace Corvane::Engine
