#include "screens/PopIn.h"

#include "engine/core/Easing.h"
#include "engine/core/ui/Canvas.h"
#include "engine/core/ui/Tween.h"
#include "screens/Theme.h"

namespace Corvane::Tellar::GFX {

bool PopIn::OnScreen() const
{
    // The outermost canvas decides: a screen that is parked has it switched off.
    const Engine::Canvas* root = nullptr;
    for (const Engine::Transform* t = &gameObject().transform(); t != nullptr; t = t->Parent()) {
        if (const auto* canvas = t->gameObject().GetComponent<Engine::Canvas>()) {
            root = canvas;
        }
    }
    return root != nullptr && root->Enabled();
}

void PopIn::OnEnable()
{
    const bool news = m_HiddenItself;
    m_HiddenItself = false;
    Engine::Transform& transform = gameObject().transform();
    if (!news || !OnScreen()) {
        transform.LocalScale = glm::vec3(1.0f);
        return;
    }
    transform.LocalScale = glm::vec3(StartScale, StartScale, 1.0f);
    m_Pop = Engine::Tween::Scale(transform, glm::vec3(1.0f), Theme::Motion::Move, {.Ease = Engine::Easing::OutBack, .OnComplete = [this] {
                                                                                       if (OnShown) {
                                                                                           OnShown();
                                                                                       }
                                                                                   }});
}

void PopIn::OnDisable()
{
    m_HiddenItself = !gameObject().ActiveSelf();
    if (m_Pop.Running()) {
        // Cut short: the next time it shows it stands at its size or pops again.
        m_Pop.Kill();
        gameObject().transform().LocalScale = glm::vec3(1.0f);
    }
}

} // namespace Corvane::Tellar::GFX
