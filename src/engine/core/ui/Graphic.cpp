#include "engine/core/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->TexturePtr = std::move(texture);
    return sprite;
}

glm::vec2 Sprite::PixelSize() const
{
    if (!TexturePtr) {
        return {0.0f, 0.0f};
    }
    return {Uv.Width * static_cast<float>(TexturePtr->Width()), Uv.Height * static_cast<float>(TexturePtr->Height())};
}

// Its tweens end with its object, in the scene.
Graphic::~Graphic() = default;

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&gameObject().transform()); }

void Graphic::AddQuad(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, const RectF& r, const RectF& uv, const glm::vec4& color) const
{
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{r.X, r.Y, 0.0f}, {uv.X, uv.Y}, color});
    vertices.push_back({{r.X, r.Y + r.Height, 0.0f}, {uv.X, uv.Y + uv.Height}, color});
    vertices.push_back({{r.X + r.Width, r.Y + r.Height, 0.0f}, {uv.X + uv.Width, uv.Y + uv.Height}, color});
    vertices.push_back({{r.X + r.Width, r.Y, 0.0f}, {uv.X + uv.Width, uv.Y}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices.push_back(base + i);
    }
}

void Graphic::Draw(Graphics& graphics, const glm::mat4& viewProjection, float groupAlpha, const std::optional<PixelRect>& scissor)
{
    RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    DrawState state;
    state.Shader = ShaderKind::UiDefault;
    Populate(rt->Rect(), vertices, indices, state);
    if (indices.empty()) {
        return;
    }
    // Every UI shader multiplies its alpha by the vertex alpha: a group's alpha goes there,
    // and a graphic that ends up fully transparent changes no pixel.
    bool visible = false;
    for (Vertex& v : vertices) {
        v.Color.a *= groupAlpha;
        visible = visible || v.Color.a > 0.0f;
    }
    if (!visible || state.Tint.a <= 0.0f) {
        return;
    }
    state.Mvp = viewProjection * rt->LocalToWorldMatrix();
    state.CullBack = false;
    state.Scissor = scissor;
    graphics.Draw(vertices, indices, state);
}

bool RectHitByRay(const RectTransform& rect, const glm::vec3& origin, const glm::vec3& direction)
{
    const glm::mat4 inv = glm::inverse(rect.LocalToWorldMatrix());
    const glm::vec3 o = glm::vec3(inv * glm::vec4(origin, 1.0f));
    const glm::vec3 d = glm::vec3(inv * glm::vec4(direction, 0.0f));
    if (std::abs(d.z) < 1e-9f) {
        return false;
    }
    const float t = -o.z / d.z;
    if (t < 0.0f) {
        return false;
    }
    const glm::vec3 p = o + d * t;
    return rect.Rect().Contains(glm::vec2(p));
}

bool Graphic::HitByRay(const glm::vec3& origin, const glm::vec3& direction) const
{
    RectTransform* rt = rectTransform();
    return rt != nullptr && RectHitByRay(*rt, origin, direction);
}

void Image::SetFillAmount(float amount) { m_FillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Populate(const RectF& rect, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, DrawState& state)
{
    RectF r = rect;
    RectF uv = SpritePtr ? SpritePtr->Uv : RectF{0.0f, 0.0f, 1.0f, 1.0f};
    state.MainTexture = SpritePtr ? SpritePtr->TexturePtr.get() : nullptr;
    if (Type == ImageType::Sliced && SpritePtr && SpritePtr->TexturePtr) {
        AddSliced(rect, vertices, indices);
        return;
    }
    if (Type == ImageType::Filled) {
        if (m_FillAmount <= 0.0f) {
            return;
        }
        const int axis = Fill == FillMethod::Horizontal ? 0 : 1;
        float& pos = axis == 0 ? r.X : r.Y;
        float& len = axis == 0 ? r.Width : r.Height;
        float& upos = axis == 0 ? uv.X : uv.Y;
        float& ulen = axis == 0 ? uv.Width : uv.Height;
        const float keep = len * m_FillAmount;
        const float ukeep = ulen * m_FillAmount;
        if (FillOrigin == 1) {
            pos += len - keep;
            upos += ulen - ukeep;
        }
        len = keep;
        ulen = ukeep;
    }
    AddQuad(vertices, indices, r, uv, EffectiveColor());
}

void Image::AddSliced(const RectF& rect, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) const
{
    const Sprite& sprite = *SpritePtr;
    const glm::vec2 texels(static_cast<float>(sprite.TexturePtr->Width()), static_cast<float>(sprite.TexturePtr->Height()));
    const float ppu = sprite.PixelsPerUnit > 0.0f ? sprite.PixelsPerUnit : 1.0f;
    // Borders in canvas units, shrunk evenly when the rectangle is smaller than both together.
    glm::vec4 b = sprite.Border / ppu;
    const float fitX = b.x + b.z > rect.Width && b.x + b.z > 0.0f ? rect.Width / (b.x + b.z) : 1.0f;
    const float fitY = b.y + b.w > rect.Height && b.y + b.w > 0.0f ? rect.Height / (b.y + b.w) : 1.0f;
    b *= glm::vec4(fitX, fitY, fitX, fitY);
    const float xs[4] = {rect.X, rect.X + b.x, rect.X + rect.Width - b.z, rect.X + rect.Width};
    const float ys[4] = {rect.Y, rect.Y + b.y, rect.Y + rect.Height - b.w, rect.Y + rect.Height};
    const RectF& uv = sprite.Uv;
    const float us[4] = {uv.X, uv.X + sprite.Border.x / texels.x, uv.X + uv.Width - sprite.Border.z / texels.x, uv.X + uv.Width};
    const float vs[4] = {uv.Y, uv.Y + sprite.Border.y / texels.y, uv.Y + uv.Height - sprite.Border.w / texels.y, uv.Y + uv.Height};
    const glm::vec4 color = EffectiveColor();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const RectF cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (cell.Width <= 0.0f || cell.Height <= 0.0f) {
                continue;
            }
            AddQuad(vertices, indices, cell, RectF{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}, color);
        }
    }
}

void RawImage::Populate(const RectF& rect, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, DrawState& state)
{
    state.MainTexture = TexturePtr.get();
    AddQuad(vertices, indices, rect, UvRect, EffectiveColor());
}

} // namespace Corvane::Engine
