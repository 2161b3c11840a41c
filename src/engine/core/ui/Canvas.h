#pragma once
#include "engine/core/Scene.h"

#include <glm/glm.hpp>

#include <functional>

namespace Corvane::Engine {

class Graphic;
class Graphics;

// A flat layer in the world, one unit one pixel at scale 1, drawn by every camera
// whose culling mask has its layer. It draws its graphics in hierarchy order:
// a parent before its children, earlier siblings first (later ones on top).
class Canvas : public Component {
public:
    // Canvases draw after plain geometry of the same camera.
    static constexpr int Queue = 3000;
    int SortingOrder = 0;

    // No canvas above it in the hierarchy.
    bool IsRootCanvas() const;
    void Draw(Graphics& graphics, const glm::mat4& viewProjection) const;
    // Active, enabled graphics in drawing order.
    void ForEachGraphic(const std::function<void(Graphic&)>& visit) const;

    // Runs the layout pass (layout groups and content-size fitters) of the whole scene now.
    static void ForceUpdateCanvases(Scene& scene);
};

} // namespace Corvane::Engine
