#include "screens/ScreenParts.h"

#include "engine/core/ui/RectTransform.h"

#include <map>

namespace Corvane::Tellar::GFX {

std::shared_ptr<Engine::Texture2D> ArtPicture(const std::string& name)
{
    // The sky alone is 8 MB decoded, and every screen stands on it.
    static std::map<std::string, std::weak_ptr<Engine::Texture2D>, std::less<>> s_Shared;
    if (auto held = s_Shared[name].lock()) {
        return held;
    }
    auto picture = Engine::ImageLoader::Current().LoadImage(name);
    s_Shared[name] = picture;
    return picture;
}

Engine::Image& Decoration(Engine::Ui::Builder& ui, const std::string& name, Engine::Ui::Under parent, glm::vec2 at, glm::vec2 size, const std::string& picture)
{
    Engine::Image& image = ui.Picture({.Name = name, .Parent = parent, .At = at, .Size = size, .Picture = ArtPicture(picture)});
    image.RaycastTarget = false;
    return image;
}

Engine::Image& SkyBackdrop(Engine::Ui::Builder& ui, Engine::Ui::Under parent) { return Decoration(ui, "Sky", parent, ReferenceCentre, ReferenceSize, "sky"); }

Engine::RectTransform& ContentLayer(Engine::Ui::Builder& ui, Engine::Ui::Under canvas)
{
    Engine::GameObject& layer = Engine::CreateUiObject(ui.scene(), "Content", canvas.Parent, {0.5f, 0.5f}, {0.0f, 0.0f}, ReferenceSize);
    return dynamic_cast<Engine::RectTransform&>(layer.transform());
}

void SetSortingOrder(Engine::Ui::Under canvas, int order)
{
    if (auto* layer = canvas.Parent->gameObject().GetComponent<Engine::Canvas>()) {
        layer->SortingOrder = order;
    }
}

Engine::GameObject* ButtonPart(const Engine::Button& button, std::string_view part)
{
    for (Engine::Transform* child : button.gameObject().transform().Children()) {
        if (child->gameObject().Name() == part) {
            return &child->gameObject();
        }
    }
    return nullptr;
}

Engine::Text& ButtonLabel(const Engine::Button& button) { return *ButtonPart(button, "Label")->GetComponent<Engine::Text>(); }

} // namespace Corvane::Tellar::GFX
