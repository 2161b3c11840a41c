#pragma once
#include "engine/core/Scene.h"

namespace Corvane::Engine {

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its RectTransform to its content's preferred size: the layout group on the
// same object (a panel around its children), else its Text. The layout pass
// (Layout::Rebuild) runs it every frame.
class ContentSizeFitter : public Component {
public:
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::PreferredSize;

    // One axis now, outside the layout pass.
    void SetLayoutHorizontal() { SetLayout(0); }
    void SetLayoutVertical() { SetLayout(1); }

private:
    void SetLayout(int axis);
};

} // namespace Corvane::Engine
