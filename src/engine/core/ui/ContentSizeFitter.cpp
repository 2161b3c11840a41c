#include "engine/core/ui/ContentSizeFitter.h"

#include "engine/core/ui/Layout.h"
#include "engine/core/ui/Text.h"

namespace Corvane::Engine {

void ContentSizeFitter::SetLayout(int axis)
{
    auto* rt = dynamic_cast<RectTransform*>(&gameObject().transform());
    const FitMode mode = axis == 0 ? HorizontalFit : VerticalFit;
    if (rt == nullptr || mode != FitMode::PreferredSize) {
        return;
    }
    if (gameObject().GetComponent<LayoutGroup>() == nullptr && gameObject().GetComponent<Text>() == nullptr
        && gameObject().GetComponent<LayoutElement>() == nullptr) {
        return;
    }
    rt->SetSizeWithCurrentAnchors(axis, Layout::SizesOf(*rt, axis).Preferred);
}

} // namespace Corvane::Engine
