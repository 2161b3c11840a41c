/*
 * Converts an event's screen position into world and plane coordinates, and forwards the steps of
 * a press to Draggable's callbacks where they are set.
 */
#include "engine/core/ui/PointerHandler.h"

#include "engine/core/render/Camera.h"

#include <cmath>

namespace Corvane::Engine {

glm::vec3 PointerEvent::WorldPoint(float distance) const
{
    return EventCamera != nullptr ? EventCamera->ScreenToWorldPoint(glm::vec3(Position, distance)) : glm::vec3(Position, distance);
}

namespace {
std::optional<glm::vec2> PlanePoint(const Camera* camera, glm::vec2 screen, const Transform& space)
{
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Ray ray = camera->ScreenPointToRay(screen);
    const glm::mat4 inv = glm::inverse(space.LocalToWorldMatrix());
    const glm::vec3 o = glm::vec3(inv * glm::vec4(ray.Origin, 1.0f));
    // The direction has w = 0, so the translation of the matrix does not shift it as it does the
    // origin.
    const glm::vec3 d = glm::vec3(inv * glm::vec4(ray.Direction, 0.0f));
    if (std::abs(d.z) < 1e-9f) {
        return std::nullopt;
    }
    // Solves o.z + t * d.z = 0 for t. Origin (1, 2, 10) and direction (0, 0.5, -1) give t = 10 and
    // the point (1, 7).
    return glm::vec2(o + d * (-o.z / d.z));
}
} // namespace

std::optional<glm::vec2> PointerEvent::LocalPoint(const Transform& space) const { return PlanePoint(EventCamera, Position, space); }

glm::vec2 PointerEvent::LocalVelocity(const Transform& space) const
{
    const auto now = PlanePoint(EventCamera, Position, space);
    // Velocity is in pixels a second, so this is where the pointer would have been one second ago
    // at that speed. If either ray misses the plane, the result is zero.
    const auto before = PlanePoint(EventCamera, Position - Velocity, space);
    return now && before ? *now - *before : glm::vec2(0.0f);
}

void Draggable::OnPointerDown(const PointerEvent& e)
{
    if (Pressed) {
        Pressed(e);
    }
}

void Draggable::OnDrag(const PointerEvent& e)
{
    if (Dragged) {
        Dragged(e);
    }
}

void Draggable::OnPointerUp(const PointerEvent& e)
{
    if (Released) {
        Released(e);
    }
}

void Draggable::OnPointerCancel(const PointerEvent& e)
{
    if (Released) {
        PointerEvent let = e;
        let.Over = false;
        Released(let);
    }
}

} // namespace Corvane::Engine
