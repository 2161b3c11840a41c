#pragma once
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/core/render/Graphics.h"
#include "engine/core/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Corvane::Engine {

// Does the ray meet the rectangle's plane inside the rectangle?
bool RectHitByRay(const RectTransform& rect, const glm::vec3& origin, const glm::vec3& direction);

// A part of a texture to draw (uv in 0..1, v = 0 at the bottom).
struct Sprite {
    std::shared_ptr<Texture> TexturePtr;
    RectF Uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Edges a sliced image keeps unstretched, in texture pixels: left, bottom, right, top.
    glm::vec4 Border{0.0f};
    // Texture pixels to one canvas unit, for the drawn size of the border.
    float PixelsPerUnit = 1.0f;

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
    // The sprite's size in pixels of its texture.
    glm::vec2 PixelSize() const;
};

// Something a canvas draws in its RectTransform's rectangle.
class Graphic : public Component {
public:
    ~Graphic() override;

    glm::vec4 Color{1.0f};
    // Taps hit it (and reach the button it belongs to).
    bool RaycastTarget = true;

    RectTransform* rectTransform() const;
    // Multiplies the colour: the button's pressed and disabled looks.
    void SetStateTint(const glm::vec4& tint) { m_StateTint = tint; }
    const glm::vec4& StateTint() const { return m_StateTint; }

    // groupAlpha multiplies the alpha of what it draws; scissor clips it to target pixels.
    void Draw(Graphics& graphics, const glm::mat4& viewProjection, float groupAlpha = 1.0f, const std::optional<PixelRect>& scissor = std::nullopt);
    // Does the screen point, seen through the camera's ray, fall inside the rectangle?
    bool HitByRay(const glm::vec3& origin, const glm::vec3& direction) const;

protected:
    // Fills vertices (local canvas units) and the state's shader and texture.
    virtual void Populate(const RectF& rect, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, DrawState& state) = 0;
    void AddQuad(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, const RectF& rect, const RectF& uv, const glm::vec4& color) const;
    glm::vec4 EffectiveColor() const { return Color * m_StateTint; }

private:
    glm::vec4 m_StateTint{1.0f};
};

// Sliced: the sprite's corners keep their size, its edges and middle stretch.
enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical };

// A sprite (or plain colour without one), drawn whole or filled up to a fraction.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> SpritePtr;
    ImageType Type = ImageType::Simple;
    FillMethod Fill = FillMethod::Horizontal;
    // 0: from the left (or bottom); 1: from the right (or top).
    int FillOrigin = 0;

    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);

protected:
    void Populate(const RectF& rect, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, DrawState& state) override;

private:
    void AddSliced(const RectF& rect, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const;
    float m_FillAmount = 1.0f;
};

// A texture as it is, for example a camera's render texture.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> TexturePtr;
    RectF UvRect{0.0f, 0.0f, 1.0f, 1.0f};

protected:
    void Populate(const RectF& rect, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, DrawState& state) override;
};

} // namespace Corvane::Engine
