#include "engine/core/Easing.h"

#include <cmath>
#include <numbers>

namespace Corvane::Engine::Easing {
namespace {
// How far back the back curves pull before they go: about a tenth of the way.
constexpr float Pull = 1.70158f;
constexpr float PullInOut = Pull * 1.525f;
constexpr float ElasticPeriod = 2.0f * std::numbers::pi_v<float> / 3.0f;
constexpr float ElasticPeriodInOut = 2.0f * std::numbers::pi_v<float> / 4.5f;

float Square(float x) { return x * x; }
float Cube(float x) { return x * x * x; }
} // namespace

float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1.0f - Square(1.0f - t); }
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - Square(2.0f - 2.0f * t) / 2.0f; }
float InCubic(float t) { return Cube(t); }
float OutCubic(float t) { return 1.0f - Cube(1.0f - t); }
float InOutCubic(float t) { return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(2.0f - 2.0f * t) / 2.0f; }

float InBack(float t) { return (Pull + 1.0f) * Cube(t) - Pull * Square(t); }
float OutBack(float t) { return 1.0f - InBack(1.0f - t); }
float InOutBack(float t)
{
    const auto half = [](float u) { return Square(u) * ((PullInOut + 1.0f) * u - PullInOut); };
    return t < 0.5f ? half(2.0f * t) / 2.0f : 1.0f - half(2.0f - 2.0f * t) / 2.0f;
}

float InElastic(float t)
{
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticPeriod);
}
float OutElastic(float t) { return 1.0f - InElastic(1.0f - t); }
float InOutElastic(float t)
{
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const auto half = [](float u) { return -std::exp2(20.0f * u - 10.0f) * std::sin((20.0f * u - 11.125f) * ElasticPeriodInOut) / 2.0f; };
    return t < 0.5f ? half(t) : 1.0f - half(1.0f - t);
}

} // namespace Corvane::Engine::Easing
