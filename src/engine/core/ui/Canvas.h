#pragma once
#include "engine/core/Scene.h"

#include "engine/core/render/Graphics.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>

namespace Corvane::Engine {

class Graphic;
class RectTransform;

// A rectangle that clips a subtree, with the ones around it.
struct ClipNode {
    const RectTransform* Rect = nullptr;
    const ClipNode* Outer = nullptr;
};

// What the groups and masks above a graphic say about it.
struct GraphicContext {
    float Alpha = 1.0f;
    bool BlocksRaycasts = true;
    bool Interactable = true;
    // The innermost clipping rectangle, or nullptr.
    const ClipNode* Clip = nullptr;
};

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
    // viewport: the pass's pixels, for clipping rectangles.
    void Draw(Graphics& graphics, const glm::mat4& viewProjection, const PixelRect& viewport) const;
    // Active, enabled graphics in drawing order.
    void ForEachGraphic(const std::function<void(Graphic&)>& visit) const;
    void ForEachGraphic(const std::function<void(Graphic&, const GraphicContext&)>& visit) const;

    // Runs the layout pass (layout groups and content-size fitters) of the whole scene now.
    static void ForceUpdateCanvases(Scene& scene);
};

} // namespace Corvane::Engine
