#pragma once

namespace Corvane::Engine {

// Maps a tween's progress (0 to 1) to how far its value has gone: 0 at 0, 1 at 1.
// Back overshoots the ends and elastic swings around them on the way.
using EaseFunction = float (*)(float);

namespace Easing {

float Linear(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);

} // namespace Easing
} // namespace Corvane::Engine
