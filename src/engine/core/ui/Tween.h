#pragma once
#include "engine/core/TweenRunner.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <vector>

namespace Corvane::Engine {

class GameObject;
class Graphic;
class Image;
class RectTransform;
class Transform;

// Tweens of one value of an object, run by the object's scene from the value it
// has when the tween starts. A new tween of the same value replaces the running
// one; destroying the object kills its tweens.
//
//     co_await Tween::MoveAnchored(card, {0, -400}, 0.35f, {.Ease = Easing::OutBack});
class Tween {
public:
    static TweenHandle Move(Transform& transform, const glm::vec3& to, float seconds, TweenOptions options = {});
    // A UI element's place under its parent's rectangle.
    static TweenHandle MoveAnchored(RectTransform& rect, const glm::vec2& to, float seconds, TweenOptions options = {});
    static TweenHandle Scale(Transform& transform, const glm::vec3& to, float seconds, TweenOptions options = {});
    static TweenHandle Rotate(Transform& transform, const glm::quat& to, float seconds, TweenOptions options = {});
    // Red, green and blue; alpha is a value of its own.
    static TweenHandle Color(Graphic& graphic, const glm::vec3& to, float seconds, TweenOptions options = {});
    static TweenHandle Alpha(Graphic& graphic, float to, float seconds, TweenOptions options = {});
    static TweenHandle Fill(Image& image, float to, float seconds, TweenOptions options = {});
    // Steps one after another, each started when the one before is over.
    static TweenHandle Sequence(GameObject& owner, std::vector<std::function<TweenHandle()>> steps, std::function<void()> onComplete = {});

    // An alpha tween at an even pace.
    static void FadeAlpha(Graphic& graphic, float toAlpha, float durationSeconds, std::function<void()> onComplete = {});
    static bool IsFading(const Graphic& graphic);
};

} // namespace Corvane::Engine
