/*
 * Sizes and positions the rectangles of a scene's UI, one axis at a time. Rebuild starts a walk at
 * the root objects for x and then again for y; SetAxis goes down the tree, fits an object to its
 * content and then arranges its children inside the result. The sizes it needs come from SizesOf,
 * which reaches itself again through GroupSizes and ChildSizes for controlled or fitted children,
 * so nested groups are measured from the inside out. No measure is kept between calls: each one
 * reads components and rectangles as they stand, so the order of the steps decides the result.
 */
#include "engine/core/ui/Layout.h"

#include "engine/core/ui/ContentSizeFitter.h"
#include "engine/core/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Corvane::Engine {
namespace {

// Along x: left 0, centre 0.5, right 1; along y, measured down from the top.
float AlignmentFraction(TextAnchor anchor, int axis)
{
    // The arithmetic needs enumerators numbered row by row, three to a row from the upper left:
    // value 5 is column 2 and row 1, which gives 1 along x and 0.5 along y.
    const int index = static_cast<int>(anchor);
    return 0.5f * static_cast<float>(axis == 0 ? index % 3 : index / 3);
}

bool Controls(const LayoutGroup& group, int axis) { return axis == 0 ? group.ControlChildWidth : group.ControlChildHeight; }
bool Expands(const LayoutGroup& group, int axis) { return axis == 0 ? group.ChildForceExpandWidth : group.ChildForceExpandHeight; }
float PaddingStart(const LayoutGroup& group, int axis) { return axis == 0 ? group.Padding.Left : group.Padding.Top; }
float PaddingTotal(const LayoutGroup& group, int axis)
{
    return axis == 0 ? group.Padding.Left + group.Padding.Right : group.Padding.Top + group.Padding.Bottom;
}

// A disabled group counts as absent, both in measuring and in arranging, so its object is then
// measured by its text or its LayoutElement.
LayoutGroup* ActiveGroup(const GameObject& object)
{
    auto* group = object.GetComponent<LayoutGroup>();
    return group != nullptr && group->Enabled() ? group : nullptr;
}

// SetAxis and OwnSize both ask this, so the size a parent's group reckons with is the one the
// child takes when the walk reaches it.
bool Fits(const GameObject& object, int axis)
{
    const auto* fitter = object.GetComponent<ContentSizeFitter>();
    if (fitter == nullptr || !fitter->Enabled() || (axis == 0 ? fitter->HorizontalFit : fitter->VerticalFit) != FitMode::PreferredSize) {
        return false;
    }
    // With nothing to measure the object keeps its size.
    return ActiveGroup(object) != nullptr || object.GetComponent<Text>() != nullptr || object.GetComponent<LayoutElement>() != nullptr;
}

// Measuring and arranging share this filter, so a group never reserves room or a gap for a child
// it does not place.
std::vector<RectTransform*> LaidOutChildren(const Transform& parent)
{
    std::vector<RectTransform*> children;
    for (Transform* child : parent.Children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect == nullptr || !child->gameObject().ActiveSelf()) {
            continue;
        }
        const auto* element = child->gameObject().GetComponent<LayoutElement>();
        if (element != nullptr && element->Enabled() && element->IgnoreLayout) {
            continue;
        }
        children.push_back(rect);
    }
    return children;
}

// The size a child has before its group places it: what its own fitter will give it, else its rectangle's.
float OwnSize(RectTransform& child, int axis) { return Fits(child.gameObject(), axis) ? Layout::SizesOf(child, axis).Preferred : child.Size()[axis]; }

LayoutSizes ChildSizes(const LayoutGroup& group, RectTransform& child, int axis)
{
    LayoutSizes s;
    if (Controls(group, axis)) {
        s = Layout::SizesOf(child, axis);
    } else {
        const float size = OwnSize(child, axis);
        // Minimum and preferred are equal, so the slot of an uncontrolled child cannot shrink;
        // only the forced expansion below lets it grow.
        s = {size, size, 0.0f};
    }
    if (Expands(group, axis)) {
        // A larger weight of the element's own survives: 3 stays 3, while 0 becomes 1.
        s.Flexible = std::max(s.Flexible, 1.0f);
    }
    return s;
}

// Children add up along the group's axis, and the largest one counts across it. A row with spacing
// 10, padding 5 on each side and children preferring 40 and 60 prefers 40 + 60 + 10 + 10 = 120. A
// group without children measures as its padding alone.
LayoutSizes GroupSizes(const LayoutGroup& group, const RectTransform& rect, int axis)
{
    const bool along = axis == group.Axis();
    LayoutSizes total;
    const std::vector<RectTransform*> children = LaidOutChildren(rect);
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(group, *child, axis);
        if (along) {
            total.Min += s.Min;
            total.Preferred += s.Preferred;
            total.Flexible += s.Flexible;
        } else {
            total.Min = std::max(total.Min, s.Min);
            total.Preferred = std::max(total.Preferred, s.Preferred);
            total.Flexible = std::max(total.Flexible, s.Flexible);
        }
    }
    // The test on the count also guards the unsigned subtraction, which would wrap round to a huge
    // number for an empty list.
    if (along && children.size() > 1) {
        const float gaps = group.Spacing * static_cast<float>(children.size() - 1);
        total.Min += gaps;
        total.Preferred += gaps;
    }
    total.Min += PaddingTotal(group, axis);
    total.Preferred += PaddingTotal(group, axis);
    return total;
}

// Puts the child's edge `start` units from the parent's left (x) or top (y), `size` long.
void Place(RectTransform& child, int axis, float start, float size)
{
    // Whole values: the transform only goes stale when one of them really changes.
    glm::vec2 sizeDelta = child.SizeDelta;
    glm::vec2 anchorMin = child.AnchorMin;
    glm::vec2 anchorMax = child.AnchorMax;
    glm::vec2 position = child.AnchoredPosition;
    const glm::vec2 pivot = child.Pivot;
    sizeDelta[axis] = size;
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0.0f;
        // The position is that of the pivot: start 10, size 40 and pivot 0.5 give 30.
        position.x = start + pivot.x * size;
    } else {
        anchorMin.y = anchorMax.y = 1.0f;
        // Here y grows upwards but start is measured downwards, hence the minus. The top edge lies
        // (1 - pivot.y) * size above the pivot: start 10, size 40 and pivot 0.25 give -(10 + 30) =
        // -40.
        position.y = -(start + (1.0f - pivot.y) * size);
    }
    child.SizeDelta = sizeDelta;
    child.AnchorMin = anchorMin;
    child.AnchorMax = anchorMax;
    child.AnchoredPosition = position;
}

void Arrange(const LayoutGroup& group, RectTransform& rect, int axis)
{
    const std::vector<RectTransform*> children = LaidOutChildren(rect);
    if (children.empty()) {
        return;
    }
    // Reads the rectangle's current size, so that must be settled before the children are
    // arranged. It goes negative when the padding is larger than the rectangle.
    const float inner = rect.Size()[axis] - PaddingTotal(group, axis);
    const float start = PaddingStart(group, axis);
    const float fraction = AlignmentFraction(group.ChildAlignment, axis);
    const bool control = Controls(group, axis);

    std::vector<LayoutSizes> sizes;
    sizes.reserve(children.size());
    for (RectTransform* child : children) {
        sizes.push_back(ChildSizes(group, *child, axis));
    }

    if (axis != group.Axis()) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const LayoutSizes& s = sizes[i];
            // A controlled child takes all the inner room if it is flexible, else at most its
            // preferred size, and never less than its minimum. Inner room 100 with minimum 20 and
            // preferred 60 gives 60, or 100 with a flexible weight. The std::max keeps the upper
            // bound from falling below the lower one, which std::clamp requires.
            const float size = control ? std::clamp(inner, s.Min, std::max(s.Min, s.Flexible > 0.0f ? inner : s.Preferred)) : OwnSize(*children[i], axis);
            Place(*children[i], axis, start + (inner - size) * fraction, size);
        }
        return;
    }

    float sumMin = 0.0f;
    float sumPreferred = 0.0f;
    float sumFlexible = 0.0f;
    for (const LayoutSizes& s : sizes) {
        sumMin += s.Min;
        sumPreferred += s.Preferred;
        sumFlexible += s.Flexible;
    }
    const float available = inner - group.Spacing * static_cast<float>(children.size() - 1);
    // Short of room: every child gives up the same fraction of what it has above its minimum.
    float towardsPreferred = 1.0f;
    float extra = 0.0f;
    if (available < sumPreferred) {
        // Minimums 20 and 40, preferred 60 and 80 and 100 available give (100 - 60) / (140 - 60) =
        // 0.5, so the slots become 40 and 60. When the sums are equal there is nothing to give up,
        // and the test avoids dividing by zero.
        towardsPreferred = sumPreferred > sumMin ? std::clamp((available - sumMin) / (sumPreferred - sumMin), 0.0f, 1.0f) : 1.0f;
    } else {
        extra = available - sumPreferred;
    }
    // Spare room goes either to flexible children or to the alignment; using it for both would
    // push the last child past the end.
    float at = start + (sumFlexible > 0.0f ? 0.0f : extra * fraction);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& s = sizes[i];
        float slot = s.Min + (s.Preferred - s.Min) * towardsPreferred;
        if (sumFlexible > 0.0f) {
            // Extra room of 60 with weights 1 and 2 adds 20 and 40.
            slot += extra * s.Flexible / sumFlexible;
        }
        // Under forced expansion the slot can be longer than an uncontrolled child, which then
        // keeps its size and is aligned within the slot.
        const float size = control ? slot : OwnSize(*children[i], axis);
        Place(*children[i], axis, at + (slot - size) * fraction, size);
        at += slot + group.Spacing;
    }
}

void SetAxis(Transform& t, int axis)
{
    GameObject& object = t.gameObject();
    // Skips the whole subtree, not just this object.
    if (!object.ActiveSelf()) {
        return;
    }
    if (auto* rect = dynamic_cast<RectTransform*>(&t)) {
        // Fitting comes first because Arrange divides the size the rectangle has at that moment.
        if (Fits(object, axis)) {
            rect->SetSizeWithCurrentAnchors(axis, Layout::SizesOf(*rect, axis).Preferred);
        }
        if (const LayoutGroup* group = ActiveGroup(object)) {
            Arrange(*group, *rect, axis);
        }
    }
    // The children follow their parent's Arrange, so a nested group divides the size it was just
    // given. Objects without a rectangle or a group still pass the walk on.
    for (Transform* child : t.Children()) {
        SetAxis(*child, axis);
    }
}

} // namespace

LayoutSizes Layout::SizesOf(RectTransform& element, int axis)
{
    GameObject& object = element.gameObject();
    LayoutSizes s;
    // Text on an object that also has an active group is not measured.
    if (const LayoutGroup* group = ActiveGroup(object)) {
        s = GroupSizes(*group, element, axis);
    } else if (auto* text = object.GetComponent<Text>()) {
        s.Preferred = axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
    }
    if (const auto* e = object.GetComponent<LayoutElement>(); e != nullptr && e->Enabled()) {
        const float min = axis == 0 ? e->MinWidth : e->MinHeight;
        const float preferred = axis == 0 ? e->PreferredWidth : e->PreferredHeight;
        const float flexible = axis == 0 ? e->FlexibleWidth : e->FlexibleHeight;
        s.Min = min >= 0.0f ? min : s.Min;
        s.Preferred = preferred >= 0.0f ? preferred : s.Preferred;
        s.Flexible = flexible >= 0.0f ? flexible : s.Flexible;
    }
    // Done after the overrides: a MinWidth of 80 over a measured 50 gives a preferred width of 80.
    // Arrange relies on this when it shrinks from preferred towards minimum.
    s.Preferred = std::max(s.Preferred, s.Min);
    return s;
}

void Layout::Rebuild(Scene& scene)
{
    for (int axis = 0; axis < 2; ++axis) {
        for (const auto& object : scene.GameObjects()) {
            // SetAxis reaches the descendants itself, so starting at other objects too would
            // repeat their layout.
            if (object->transform().Parent() == nullptr) {
                SetAxis(object->transform(), axis);
            }
        }
    }
}

} // namespace Corvane::Engine
