#include "engine/core/ui/Tween.h"

#include "engine/core/Scene.h"
#include "engine/core/ui/Graphic.h"
#include "engine/core/ui/RectTransform.h"

#include <memory>

namespace Corvane::Engine {
namespace {
enum Property : int { Position, AnchoredPosition, LocalScale, Rotation, Rgb, Alpha, FillAmount };

// A tween between the value read at its start and `to`, written through `set`.
template <class T, class Get, class Set, class Mix>
TweenHandle Between(GameObject& owner, const void* target, Property property, T to, float seconds, TweenOptions options, Get get, Set set, Mix mix)
{
    auto from = std::make_shared<T>();
    TweenTrack track;
    track.Target = target;
    track.Property = property;
    track.Owner = &owner;
    track.Duration = seconds;
    track.Begin = [from, get] { *from = get(); };
    track.Apply = [from, to, set, mix](float t) { set(mix(*from, to, t)); };
    return owner.scene().Tweens().Start(std::move(track), std::move(options));
}

template <class T> T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
} // namespace

TweenHandle Tween::Move(Transform& transform, const glm::vec3& to, float seconds, TweenOptions options)
{
    return Between(
        transform.gameObject(), &transform, Position, to, seconds, std::move(options), [&transform] { return transform.LocalPosition.Get(); },
        [&transform](const glm::vec3& v) { transform.LocalPosition = v; }, Lerp<glm::vec3>);
}

TweenHandle Tween::MoveAnchored(RectTransform& rect, const glm::vec2& to, float seconds, TweenOptions options)
{
    return Between(
        rect.gameObject(), &rect, AnchoredPosition, to, seconds, std::move(options), [&rect] { return rect.AnchoredPosition.Get(); },
        [&rect](const glm::vec2& v) { rect.AnchoredPosition = v; }, Lerp<glm::vec2>);
}

TweenHandle Tween::Scale(Transform& transform, const glm::vec3& to, float seconds, TweenOptions options)
{
    return Between(
        transform.gameObject(), &transform, LocalScale, to, seconds, std::move(options), [&transform] { return transform.LocalScale.Get(); },
        [&transform](const glm::vec3& v) { transform.LocalScale = v; }, Lerp<glm::vec3>);
}

TweenHandle Tween::Rotate(Transform& transform, const glm::quat& to, float seconds, TweenOptions options)
{
    return Between(
        transform.gameObject(), &transform, Rotation, to, seconds, std::move(options), [&transform] { return transform.LocalRotation.Get(); },
        [&transform](const glm::quat& q) { transform.LocalRotation = q; },
        [](const glm::quat& a, const glm::quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); });
}

TweenHandle Tween::Color(Graphic& graphic, const glm::vec3& to, float seconds, TweenOptions options)
{
    return Between(
        graphic.gameObject(), &graphic, Rgb, to, seconds, std::move(options), [&graphic] { return glm::vec3(graphic.Color); },
        [&graphic](const glm::vec3& c) { graphic.Color = glm::vec4(c, graphic.Color.a); }, Lerp<glm::vec3>);
}

TweenHandle Tween::Alpha(Graphic& graphic, float to, float seconds, TweenOptions options)
{
    return Between(
        graphic.gameObject(), &graphic, Property::Alpha, to, seconds, std::move(options), [&graphic] { return graphic.Color.a; },
        [&graphic](float a) { graphic.Color.a = a; }, Lerp<float>);
}

TweenHandle Tween::Fill(Image& image, float to, float seconds, TweenOptions options)
{
    return Between(
        image.gameObject(), &image, FillAmount, to, seconds, std::move(options), [&image] { return image.FillAmount(); },
        [&image](float f) { image.SetFillAmount(f); }, Lerp<float>);
}

TweenHandle Tween::Sequence(GameObject& owner, std::vector<std::function<TweenHandle()>> steps, std::function<void()> onComplete)
{
    return owner.scene().Tweens().Sequence(&owner, std::move(steps), std::move(onComplete));
}

void Tween::FadeAlpha(Graphic& graphic, float toAlpha, float durationSeconds, std::function<void()> onComplete)
{
    Alpha(graphic, toAlpha, durationSeconds, {.OnComplete = std::move(onComplete)});
}

bool Tween::IsFading(const Graphic& graphic) { return graphic.gameObject().scene().Tweens().IsRunning(&graphic, Property::Alpha); }

} // namespace Corvane::Engine
