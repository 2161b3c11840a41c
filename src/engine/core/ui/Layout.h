#pragma once
#include "engine/core/Scene.h"
#include "engine/core/ui/Text.h"

namespace Corvane::Engine {

class RectTransform;

// Space kept free inside a layout group's rectangle, in canvas units.
struct RectOffset {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

// What a layout group sees of one element along one axis.
struct LayoutSizes {
    float Min = 0.0f;
    float Preferred = 0.0f;
    float Flexible = 0.0f;
};

// Overrides the sizes a layout group reads from its object (a value below 0 keeps
// the object's own), or keeps the object out of its parent's layout.
class LayoutElement : public Component {
public:
    float MinWidth = -1.0f;
    float MinHeight = -1.0f;
    float PreferredWidth = -1.0f;
    float PreferredHeight = -1.0f;
    float FlexibleWidth = -1.0f;
    float FlexibleHeight = -1.0f;
    bool IgnoreLayout = false;
};

// Places the active children of its object in a row or a column, top left first.
// A child keeps its own size unless the group controls that axis; then it gets its
// preferred size, shrunk towards its minimum when space is short and grown by its
// share of the flexible space when there is more.
class LayoutGroup : public Component {
public:
    RectOffset Padding;
    float Spacing = 0.0f;
    // Where the children sit when they need less room than the group has.
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;
    bool ControlChildWidth = false;
    bool ControlChildHeight = false;
    // Every child counts as flexible along the axis: the children fill the group.
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;

    // 0: a row (left to right); 1: a column (top to bottom).
    int Axis() const { return m_Axis; }

protected:
    explicit LayoutGroup(int axis) : m_Axis(axis) {}

private:
    int m_Axis;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

namespace Layout {
// The sizes a parent's group reads from the element along the axis (0 x, 1 y):
// its LayoutElement, else its own group, else its text, else nothing (all 0).
LayoutSizes SizesOf(RectTransform& element, int axis);
// Lays out every group and fitter of the scene: widths first, then heights, each
// measured from the leaves up and set from the roots down, so a text wrapped in the
// width its group gave it reports the height it needs.
void Rebuild(Scene& scene);
} // namespace Layout

} // namespace Corvane::Engine
