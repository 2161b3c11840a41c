#pragma once
#include "engine/core/Scene.h"

#include <glm/glm.hpp>

#include <array>

namespace Corvane::Engine {

struct RectF {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    glm::vec2 Min() const { return {X, Y}; }
    glm::vec2 Max() const { return {X + Width, Y + Height}; }
    glm::vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= X && p.x < X + Width && p.y >= Y && p.y < Y + Height; }
};

// A UI element's rectangle. Under a parent RectTransform its place comes from the
// anchors (fractions of the parent's rectangle), the pivot (fraction of its own)
// and the anchored position (the pivot's offset from the anchors' reference point);
// its size is the anchors' span plus the size delta. Without such a parent it
// stands at its local position with the size delta as its size. Local z and
// rotation and scale apply as for any transform. Units: canvas units, y up.
class RectTransform : public Transform {
public:
    using Transform::Transform;

    TransformValue<glm::vec2> AnchorMin{*this, {0.5f, 0.5f}};
    TransformValue<glm::vec2> AnchorMax{*this, {0.5f, 0.5f}};
    TransformValue<glm::vec2> Pivot{*this, {0.5f, 0.5f}};
    TransformValue<glm::vec2> AnchoredPosition{*this, {0.0f, 0.0f}};
    TransformValue<glm::vec2> SizeDelta{*this, {100.0f, 100.0f}};

    // In its own local space: the pivot is the origin.
    RectF Rect() const;
    glm::vec2 Size() const;
    // Changes the size delta so that the size along the axis (0 x, 1 y) becomes `size`.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Bottom left, top left, top right, bottom right, in the world.
    std::array<glm::vec3, 4> WorldCorners() const;
    // The axis-aligned box around the world corners, in the world's x-y plane.
    RectF WorldRect() const;

    RectTransform* ParentRect() const;

    // Shorthands for the common layouts.
    void StretchToParent();

protected:
    void Recompute() const override;

private:
    mutable glm::vec2 m_Size{0.0f};
};

// The object's RectTransform; replaces a plain transform on first call.
RectTransform& EnsureRectTransform(GameObject& object);

} // namespace Corvane::Engine

namespace Corvane::Engine {

// A new UI object under `parent`, on its layer: both anchors at one point of the
// parent, its centre at `position` from that point, `size` large.
GameObject& CreateUiObject(Scene& scene, std::string name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

} // namespace Corvane::Engine
