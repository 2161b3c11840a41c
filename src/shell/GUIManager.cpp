#include "shell/GUIManager.h"

#include "engine/core/input/Screen.h"

namespace Corvane::Tellar::GFX {

namespace {

float Width() { return static_cast<float>(Engine::Screen::Width()); }
float Height() { return static_cast<float>(Engine::Screen::Height()); }

} // namespace

float GUIManager::ScaleRatioX() { return Width() / static_cast<float>(OriginalScreenWidth); }
float GUIManager::ScaleRatioY() { return Height() / static_cast<float>(OriginalScreenHeight); }
float GUIManager::CounterScale() { return ScaleRatioY() / ScaleRatioX(); }
void GUIManager::ScaleUiObject(Engine::Transform& element) { element.LocalScale = {CounterScale(), 1.0f, 1.0f}; }

// The same reference size as GUIManager's, so the same ratios.
float ManualScaler::ScaleRatioX() { return GUIManager::ScaleRatioX(); }
float ManualScaler::ScaleRatioY() { return GUIManager::ScaleRatioY(); }
void ManualScaler::ScaleSize(Engine::Transform& element) { GUIManager::ScaleUiObject(element); }
void ManualScaler::ScalePosition(Engine::RectTransform& element) { element.AnchoredPosition.x *= GUIManager::CounterScale(); }

void CanvasScaler::Awake() { gameObject().transform().LocalScale = {GUIManager::ScaleRatioX(), GUIManager::ScaleRatioY(), 1.0f}; }

void ProportionScaler::Awake()
{
    Engine::RectTransform& rect = Engine::EnsureRectTransform(gameObject());
    ManualScaler::ScaleSize(rect);
    ManualScaler::ScalePosition(rect);
}

void BackgroundCounterscaler::Awake()
{
    Engine::RectTransform& rect = Engine::EnsureRectTransform(gameObject());
    const float k = GUIManager::CounterScale();
    rect.LocalScale = {k, 1.0f, 1.0f};
    rect.SizeDelta.x /= k;
}

bool MoveBelowNotch::HasNotch(const Engine::RectF& safeArea, float screenHeight) { return safeArea.Y + safeArea.Height + TopTolerance < screenHeight; }

void MoveBelowNotch::Awake()
{
    if (HasNotch(Engine::Screen::SafeArea(), Height())) {
        Engine::EnsureRectTransform(gameObject()).AnchoredPosition.y -= Offset;
    }
}

} // namespace Corvane::Tellar::GFX
