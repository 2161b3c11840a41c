#include "engine/core/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Corvane::Engine {

RectTransform* RectTransform::ParentRect() const { return dynamic_cast<RectTransform*>(Parent()); }

glm::vec2 RectTransform::Size() const
{
    Clean();
    return m_Size;
}

RectF RectTransform::Rect() const
{
    const glm::vec2 size = Size();
    const glm::vec2 pivot = Pivot;
    return RectF{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const RectTransform* parent = ParentRect();
    const float parentSize = parent != nullptr ? parent->Size()[axis] : 0.0f;
    const float span = parent != nullptr ? (AnchorMax.Get()[axis] - AnchorMin.Get()[axis]) * parentSize : 0.0f;
    glm::vec2 delta = SizeDelta;
    delta[axis] = size - span;
    SizeDelta = delta;
}

void RectTransform::Recompute() const
{
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        m_Size = SizeDelta;
        Transform::Recompute();
        return;
    }
    const glm::vec2 anchorMin = AnchorMin;
    const glm::vec2 anchorMax = AnchorMax;
    // The parent is up to date here.
    m_Size = parent->m_Size * (anchorMax - anchorMin) + SizeDelta.Get();
    const RectF p = parent->Rect();
    const glm::vec2 reference = anchorMin + (anchorMax - anchorMin) * Pivot.Get();
    const glm::vec2 pivotAt = p.Min() + glm::vec2(p.Width, p.Height) * reference + AnchoredPosition.Get();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(pivotAt, LocalPosition.Get().z));
    m *= glm::mat4_cast(LocalRotation.Get());
    m_Local = glm::scale(m, LocalScale.Get());
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const
{
    const RectF r = Rect();
    const glm::mat4 m = LocalToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.X, r.Y), at(r.X, r.Y + r.Height), at(r.X + r.Width, r.Y + r.Height), at(r.X + r.Width, r.Y)};
}

RectF RectTransform::WorldRect() const
{
    const auto corners = WorldCorners();
    glm::vec2 lo(corners[0]);
    glm::vec2 hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return RectF{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::StretchToParent()
{
    AnchorMin = {0.0f, 0.0f};
    AnchorMax = {1.0f, 1.0f};
    AnchoredPosition = {0.0f, 0.0f};
    SizeDelta = {0.0f, 0.0f};
}

RectTransform& EnsureRectTransform(GameObject& object)
{
    if (auto* rect = dynamic_cast<RectTransform*>(&object.transform())) {
        return *rect;
    }
    return object.ReplaceTransform<RectTransform>();
}

} // namespace Corvane::Engine

namespace Corvane::Engine {

GameObject& CreateUiObject(Scene& scene, std::string name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    GameObject& object = scene.CreateGameObject(std::move(name), parent);
    RectTransform& rt = EnsureRectTransform(object);
    rt.AnchorMin = anchor;
    rt.AnchorMax = anchor;
    rt.Pivot = {0.5f, 0.5f};
    rt.AnchoredPosition = position;
    rt.SizeDelta = size;
    if (parent != nullptr) {
        object.SetLayer(parent->gameObject().Layer());
    }
    return object;
}

} // namespace Corvane::Engine
