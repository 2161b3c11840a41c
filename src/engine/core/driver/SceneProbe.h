#pragma once
#include "engine/core/driver/Script.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Engine {

class GameObject;
class Scene;

namespace Driver {

// An object found by name in a scene.
struct ObjectLookup {
    // The one active object of that name, or nullptr.
    GameObject* Object = nullptr;
    // Objects of that name exist, none of them active.
    bool OnlyInactive = false;
    // Why there is no object: unknown name, or more than one.
    std::string Error;
};
// Only active objects count; "A/B" is a B with an A somewhere above it. Where several
// match, those on a canvas that draws are preferred: a parked screen keeps its objects.
ObjectLookup FindObject(const Scene& scene, std::string_view name);
// Every object's name from the root down: "Canvas/Column/PlayButton".
std::string ObjectPath(const GameObject& object);

// The script's view of the scene SceneManager runs, through the display and its
// pointer router; the game's answers come from `world` (may be null).
class SceneProbe : public ScriptProbe {
public:
    explicit SceneProbe(std::shared_ptr<ScriptWorld> world) : m_World(std::move(world)) {}

    Probed<glm::vec2> TapPoint(std::string_view name) override;
    Probed<bool> Visible(std::string_view name) override;
    Probed<std::string> Text(std::string_view name) override;
    std::vector<Target> TapTargets() override;
    std::string ButtonAt(glm::vec2 reference) override;
    ScriptWorld* World() override { return m_World.get(); }

private:
    std::shared_ptr<ScriptWorld> m_World;
};

} // namespace Driver
} // namespace Corvane::Engine
