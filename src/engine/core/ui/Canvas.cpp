#include "engine/core/ui/Canvas.h"

#include "engine/core/ui/Graphic.h"
#include "engine/core/ui/Layout.h"

namespace Corvane::Engine {
namespace {
void Visit(const Transform& t, const std::function<void(Graphic&)>& visit)
{
    if (!t.gameObject().ActiveSelf()) {
        return;
    }
    for (const auto& c : t.gameObject().Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && g->Enabled()) {
            visit(*g);
        }
    }
    for (const Transform* child : t.Children()) {
        Visit(*child, visit);
    }
}
} // namespace

bool Canvas::IsRootCanvas() const
{
    for (const Transform* t = gameObject().transform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

void Canvas::ForEachGraphic(const std::function<void(Graphic&)>& visit) const
{
    if (!IsActiveAndEnabled()) {
        return;
    }
    Visit(gameObject().transform(), visit);
}

void Canvas::Draw(Graphics& graphics, const glm::mat4& viewProjection) const
{
    ForEachGraphic([&](Graphic& g) { g.Draw(graphics, viewProjection); });
}

void Canvas::ForceUpdateCanvases(Scene& scene) { Layout::Rebuild(scene); }

} // namespace Corvane::Engine
