#include "engine/core/toolkit/Build.h"

#include "engine/core/toolkit/Shapes.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Canvas.h"
#include "engine/core/ui/ContentSizeFitter.h"
#include "engine/core/ui/Graphic.h"
#include "engine/core/ui/RectTransform.h"

namespace Corvane::Engine::Ui {
namespace {

// Fills the parent, grown by `grow` on every side and moved down by `drop`.
void StretchOver(GameObject& object, float grow, float drop)
{
    RectTransform& rt = EnsureRectTransform(object);
    rt.StretchToParent();
    rt.SizeDelta = glm::vec2(2.0f * grow);
    rt.AnchoredPosition = {0.0f, -drop};
}

// Parts of an element's own look are not laid out by a group it holds.
GameObject& Part(Scene& scene, const std::string& name, GameObject& owner, float grow = 0.0f, float drop = 0.0f)
{
    GameObject& part = CreateUiObject(scene, name, &owner.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    StretchOver(part, grow, drop);
    part.AddComponent<LayoutElement>().IgnoreLayout = true;
    return part;
}

Image& ShapeImage(GameObject& object, const glm::vec4& color, float radius, float ring = 0.0f, float blur = 0.0f)
{
    Image& image = object.AddComponent<Image>();
    image.Color = color;
    if (radius > 0.0f || ring > 0.0f || blur > 0.0f) {
        image.SpritePtr = RoundedRect(radius, ring, blur);
        image.Type = ImageType::Sliced;
    }
    return image;
}

} // namespace

GameObject& Builder::Place(const std::string& name, Transform* parent, glm::vec2 at, glm::vec2 size)
{
    const auto* parentRect = dynamic_cast<RectTransform*>(parent);
    const float parentWidth = parentRect != nullptr ? parentRect->Size().x : 0.0f;
    return CreateUiObject(m_Scene, name, parent, {0.5f, 1.0f}, {at.x - parentWidth * 0.5f, -at.y}, size);
}

Image& Builder::Box(GameObject& object, const BoxStyle& style, bool takesTaps)
{
    Image* face = nullptr;
    if (style.Shadow.a > 0.0f) {
        // A shadow must be drawn first, so the face becomes a part of its own.
        Image& shadow = ShapeImage(Part(m_Scene, "Shadow", object, style.ShadowBlur, style.ShadowDrop), style.Shadow, style.Radius, 0.0f, style.ShadowBlur);
        shadow.RaycastTarget = false;
        face = &ShapeImage(Part(m_Scene, "Face", object), style.Fill, style.Radius);
    } else {
        face = &ShapeImage(object, style.Fill, style.Radius);
    }
    face->RaycastTarget = takesTaps;
    if (style.EdgeWidth > 0.0f) {
        ShapeImage(Part(m_Scene, "Edge", object), style.Edge, style.Radius, style.EdgeWidth).RaycastTarget = false;
    }
    return *face;
}

Text& Builder::AddText(GameObject& object, const std::string& content, const std::string& id, const TextStyle& style, TextAnchor align)
{
    Text& text = object.AddComponent<Text>();
    text.FontSize = style.Size;
    text.Bold = style.Bold;
    text.Color = style.Color;
    text.LineSpacing = style.LineSpacing;
    text.Alignment = align;
    text.SetText(content);
    if (!id.empty()) {
        if (m_Translator) {
            m_Translator(text, id);
        } else {
            text.SetText(id);
        }
    }
    return text;
}

Engine::Canvas& Builder::Canvas(const CanvasSpec& spec)
{
    GameObject& object = CreateUiObject(m_Scene, spec.Name, nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, spec.Size);
    object.SetLayer(spec.Layer);
    object.transform().LocalPosition.z = spec.Depth;
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    canvas.SortingOrder = spec.SortingOrder;
    return canvas;
}

Image& Builder::Panel(const PanelSpec& spec)
{
    GameObject& object = Place(spec.Name, spec.Parent.Parent, spec.At, spec.Size);
    if (spec.Stretch) {
        StretchOver(object, 0.0f, 0.0f);
    }
    return Box(object, spec.Style, true);
}

Image& Builder::Picture(const PictureSpec& spec)
{
    glm::vec2 size = spec.Size;
    if (spec.Picture && spec.Picture->Height() > 0) {
        const float aspect = static_cast<float>(spec.Picture->Width()) / static_cast<float>(spec.Picture->Height());
        if (size.x <= 0.0f && size.y <= 0.0f) {
            size = {static_cast<float>(spec.Picture->Width()), static_cast<float>(spec.Picture->Height())};
        } else if (size.x <= 0.0f) {
            size.x = size.y * aspect;
        }
    }
    GameObject& object = Place(spec.Name, spec.Parent.Parent, spec.At, size);
    Image& image = object.AddComponent<Image>();
    image.Color = spec.Tint;
    if (spec.Picture) {
        image.SpritePtr = Sprite::FromTexture(spec.Picture);
    }
    return image;
}

Text& Builder::Label(const LabelSpec& spec)
{
    GameObject& object = Place(spec.Name, spec.Parent.Parent, spec.At, spec.Size);
    Text& text = AddText(object, spec.Text, spec.Id, spec.Style, spec.Align);
    if (spec.FitHeight) {
        object.AddComponent<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
    }
    return text;
}

Engine::Button& Builder::Button(const ButtonSpec& spec)
{
    GameObject& object = Place(spec.Name, spec.Parent.Parent, spec.At, spec.Size);
    Image& face = Box(object, spec.Style.Box, true);
    GameObject& labelObject = Part(m_Scene, "Label", object);
    EnsureRectTransform(labelObject).SizeDelta = {-2.0f * spec.Style.LabelInset, 0.0f};
    AddText(labelObject, spec.Text, spec.Id, spec.Style.Label, TextAnchor::MiddleCenter);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.TargetGraphic = &face;
    button.PressedColor = spec.Style.Pressed;
    button.DisabledColor = spec.Style.Disabled;
    if (spec.OnClick) {
        button.AddListener(spec.OnClick);
    }
    button.SetInteractable(spec.Interactable);
    if (!spec.Interactable) {
        // The button tints only its face; a button built switched off dims its edge and label too.
        for (Transform* part : object.transform().Children()) {
            if (auto* g = part->gameObject().GetComponent<Graphic>(); g != nullptr && g != &face && part->gameObject().Name() != "Shadow") {
                g->Color *= spec.Style.Disabled;
            }
        }
    }
    return button;
}

RawImage& Builder::View(const ViewSpec& spec)
{
    GameObject& object = Place(spec.Name, spec.Parent.Parent, spec.At, spec.Size);
    RawImage& view = object.AddComponent<RawImage>();
    view.TexturePtr = spec.Picture;
    return view;
}

Image& Builder::Bar(const BarSpec& spec)
{
    GameObject& object = Place(spec.Name, spec.Parent.Parent, spec.At, spec.Size);
    Box(object, spec.Track, true);
    Image& fill = Part(m_Scene, "Fill", object).AddComponent<Image>();
    fill.Color = spec.Fill;
    fill.Type = ImageType::Filled;
    fill.SetFillAmount(spec.Amount);
    return fill;
}

LayoutGroup& Builder::Group(const GroupSpec& spec, bool vertical)
{
    GameObject& object = Place(spec.Name, spec.Parent.Parent, spec.At, spec.Size);
    if (spec.Style) {
        Box(object, *spec.Style, true);
    }
    LayoutGroup& group = vertical ? static_cast<LayoutGroup&>(object.AddComponent<VerticalLayoutGroup>())
                                  : static_cast<LayoutGroup&>(object.AddComponent<HorizontalLayoutGroup>());
    group.Spacing = spec.Spacing;
    group.Padding = spec.Padding;
    group.ChildAlignment = spec.Align;
    if (spec.StretchChildren) {
        (vertical ? group.ControlChildWidth : group.ControlChildHeight) = true;
        (vertical ? group.ChildForceExpandWidth : group.ChildForceExpandHeight) = true;
    }
    if (spec.FitWidth || spec.FitHeight) {
        auto& fitter = object.AddComponent<ContentSizeFitter>();
        fitter.HorizontalFit = spec.FitWidth ? FitMode::PreferredSize : FitMode::Unconstrained;
        fitter.VerticalFit = spec.FitHeight ? FitMode::PreferredSize : FitMode::Unconstrained;
    }
    return group;
}

LayoutGroup& Builder::Column(const GroupSpec& spec) { return Group(spec, true); }
LayoutGroup& Builder::Row(const GroupSpec& spec) { return Group(spec, false); }

} // namespace Corvane::Engine::Ui
