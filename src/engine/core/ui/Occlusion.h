#pragma once
#include "engine/core/render/Graphics.h"
#include "engine/core/ui/Graphic.h"

#include <span>

namespace Corvane::Engine::Occlusion {

// Draws a canvas's graphics in order, leaving out what a later graphic paints over
// with opaque pixels and what a graphic's own clear parts would leave unchanged, and
// drawing a graphic's opaque parts without blending. Only graphics that lie flat and
// square to the view are trimmed; the pixels come out as if everything were drawn.
void DrawVisible(Graphics& graphics, std::span<const GraphicDraw> draws, const PixelRect& viewport);

} // namespace Corvane::Engine::Occlusion
