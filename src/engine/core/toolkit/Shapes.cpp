#include "engine/core/toolkit/Shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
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

// Texels in from each side (left, bottom, right, top) beyond which the middle rows and
// the middle columns of a square sliced picture all have the given alpha, with one texel
// to spare for filtering; none when some side never gets there within its border.
std::optional<glm::vec4> Bands(const PixelImage& image, int border, std::uint8_t alpha)
{
    const int size = image.Width;
    // Texel (x, y) counted from the bottom left, as the sprite's insets are.
    auto is = [&](int x, int y) { return image.Rgba[(static_cast<std::size_t>(size - 1 - y) * size + x) * 4 + 3] == alpha; };
    // The smallest inset c such that from texel c - 1 to the middle, every line of the band has the alpha.
    auto inset = [&](auto at) -> std::optional<float> {
        for (int c = 1; c <= border; ++c) {
            bool all = true;
            for (int line = border - 1; all && line <= size - border; ++line) {
                for (int k = c - 1; all && k <= size / 2; ++k) {
                    all = at(k, line);
                }
            }
            if (all) {
                return static_cast<float>(c);
            }
        }
        return std::nullopt;
    };
    const auto left = inset([&](int k, int line) { return is(k, line); });
    const auto right = inset([&](int k, int line) { return is(size - 1 - k, line); });
    const auto bottom = inset([&](int k, int line) { return is(line, k); });
    const auto top = inset([&](int k, int line) { return is(line, size - 1 - k); });
    if (!left || !right || !bottom || !top) {
        return std::nullopt;
    }
    return glm::vec4(*left, *bottom, *right, *top);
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
    // What the canvas may leave out: what lies under a solid shape, and a ring's empty middle.
    sprite->SolidBands = Bands(image, border, 255);
    sprite->HollowBands = Bands(image, border, 0);
    cache[key] = sprite;
    return sprite;
}

} // namespace Corvane::Engine::Ui
