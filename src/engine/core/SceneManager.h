#pragma once
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Engine {

// Progress of a scene being loaded in the background.
struct SceneLoadOperation {
    std::string Name;
    bool IsDone = false;
    bool Failed = false;
    float Progress = 0.0f;
};

// Scenes by name and the one that is running. A background load builds the new
// scene during a later frame, while the old one keeps running, and switches to it
// at the start of the frame after that.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // Replaces the running scene now, or, when asked during its frame, once that
    // frame is over; false for an unknown name.
    static bool LoadScene(std::string_view name);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    static Scene* ActiveScene();

    // One frame: finishes or advances a pending load, then updates the running scene.
    static void Update();
    // Drops the running scene, pending loads and the registrations.
    static void Reset();
};

} // namespace Corvane::Engine
