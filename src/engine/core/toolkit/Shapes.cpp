#include "engine/core/toolkit/Shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Corvane::Engine::Ui {
namespace {

// Signed distance from a point to a rounded box centred on the origin (negative inside).
float BoxDistance(glm::vec2 p, glm::vec2 half, float radius)
{
    const glm::vec2 q = glm::abs(p) - (half - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// How much of a pixel at distance d lies inside: one pixel of antialiasing, or the blur.
float Coverage(float d, float blur)
{
    if (blur <= 0.0f) {
        return std::clamp(0.5f - d, 0.0f, 1.0f);
    }
    const float t = std::clamp((d + blur) / (2.0f * blur), 0.0f, 1.0f);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

} // namespace

std::shared_ptr<Sprite> RoundedRect(float radius, float ring, float blur)
{
    const int r = std::max(0, static_cast<int>(std::ceil(radius)));
    const int b = std::max(0, static_cast<int>(std::ceil(blur)));
    const int w = std::max(0, static_cast<int>(std::ceil(ring)));
    static std::map<std::tuple<int, int, int>, std::weak_ptr<Sprite>> cache;
    const auto key = std::make_tuple(r, w, b);
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto shared = it->second.lock()) {
            return shared;
        }
    }

    // The corner (or the ring, if wider), the blur beyond it and one texel; two texels of middle stretch.
    const int border = std::max(r, w) + b + 1;
    const int size = 2 * border + 2;
    const glm::vec2 half(static_cast<float>(size) * 0.5f - static_cast<float>(b));
    PixelImage image;
    image.Width = size;
    image.Height = size;
    image.Rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f - static_cast<float>(size) * 0.5f, static_cast<float>(y) + 0.5f - static_cast<float>(size) * 0.5f);
            const float d = BoxDistance(p, half, static_cast<float>(r));
            float alpha = Coverage(d, static_cast<float>(b));
            if (w > 0) {
                alpha *= 1.0f - Coverage(d + static_cast<float>(w), 0.0f);
            }
            image.Rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    auto sprite = Sprite::FromTexture(Texture2D::Create(image));
    const auto edge = static_cast<float>(border);
    sprite->Border = glm::vec4(edge);
    cache[key] = sprite;
    return sprite;
}

} // namespace Corvane::Engine::Ui
