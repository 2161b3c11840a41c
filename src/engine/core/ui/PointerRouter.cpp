#include "engine/core/ui/PointerRouter.h"

#include "engine/core/input/Input.h"
#include "engine/core/render/Camera.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Canvas.h"
#include "engine/core/ui/Graphic.h"

#include <algorithm>
#include <vector>

namespace Corvane::Engine {

Camera* PointerRouter::ResolveCamera() const
{
    if (EventCamera != nullptr) {
        return EventCamera;
    }
    for (Camera* cam : Camera::AllCameras(scene())) {
        if (!cam->TargetTexture) {
            return cam;
        }
    }
    return nullptr;
}

Button* PointerRouter::ButtonAt(glm::vec2 screen) const
{
    Graphic* top = GraphicAt(screen);
    Button* button = top != nullptr ? OwningButton(*top) : nullptr;
    return button != nullptr && button->Interactable() && button->Enabled() ? button : nullptr;
}

Button* PointerRouter::OwningButton(const Graphic& graphic)
{
    for (const Transform* t = &graphic.gameObject().transform(); t != nullptr; t = t->Parent()) {
        if (auto* button = t->gameObject().GetComponent<Button>()) {
            return button;
        }
    }
    return nullptr;
}

Graphic* PointerRouter::GraphicAt(glm::vec2 screen) const
{
    Camera* camera = ResolveCamera();
    if (camera == nullptr) {
        return nullptr;
    }
    const Ray ray = camera->ScreenPointToRay(screen);
    const glm::mat4 view = camera->WorldToCameraMatrix();

    // The canvases in the camera's drawing order: the last one drawn is on top.
    struct Entry {
        int Queue;
        float Distance;
        std::size_t Index;
        Canvas* Ui;
    };
    std::vector<Entry> canvases;
    const auto& components = scene().ComponentsInCreationOrder();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* canvas = dynamic_cast<Canvas*>(components[i]);
        const int layer = canvas != nullptr ? canvas->gameObject().Layer() : -1;
        if (canvas == nullptr || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas() || layer < 0 || layer > 31 ||
            (camera->CullingMask & (1u << layer)) == 0) {
            continue;
        }
        // The GL view looks along -z: a larger -z is further away.
        const float distance = -(view * glm::vec4(canvas->gameObject().transform().WorldPosition(), 1.0f)).z;
        canvases.push_back({Canvas::Queue + canvas->SortingOrder, distance, i, canvas});
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
        if (a.Queue != b.Queue) {
            return a.Queue < b.Queue;
        }
        if (a.Distance != b.Distance) {
            return a.Distance > b.Distance;
        }
        return a.Index < b.Index;
    });

    Graphic* top = nullptr;
    for (const Entry& e : canvases) {
        e.Ui->ForEachGraphic([&](Graphic& g) {
            if (g.RaycastTarget && g.HitByRay(ray.Origin, ray.Direction)) {
                top = &g;
            }
        });
    }
    return top;
}

void PointerRouter::Update()
{
    const Input::Pointer p = Input::PrimaryPointer();
    if (p.Down) {
        if (m_Pressed != nullptr) {
            m_Pressed->SetPressed(false);
        }
        m_Pressed = ButtonAt(p.Position);
        if (m_Pressed != nullptr) {
            m_Pressed->SetPressed(true);
        }
    }
    if ((p.Up || p.Canceled) && m_Pressed != nullptr) {
        Button* pressed = std::exchange(m_Pressed, nullptr);
        pressed->SetPressed(false);
        if (p.Up && ButtonAt(p.Position) == pressed) {
            pressed->Click();
        }
    }
}

} // namespace Corvane::Engine
