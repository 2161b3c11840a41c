#pragma once
#include "engine/core/ui/Graphic.h"

#include <memory>

namespace Corvane::Engine::Ui {

// A white rounded rectangle to draw as a sliced image, one texel a reference unit,
// so its corners keep their radius at any size. `ring` > 0 leaves only an edge that
// wide; `blur` > 0 softens the outline over that distance on either side (shadows),
// and the sprite then reaches `blur` beyond the shape. Equal shapes share a texture
// while anything holds it.
std::shared_ptr<Sprite> RoundedRect(float radius, float ring = 0.0f, float blur = 0.0f);

} // namespace Corvane::Engine::Ui
