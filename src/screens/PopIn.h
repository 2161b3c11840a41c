#pragma once
// A badge that appears pops in with a small overshoot (docs/look.md, Motion).
#include "engine/core/Scene.h"
#include "engine/core/TweenRunner.h"

#include <functional>

namespace Corvane::Tellar::GFX {

// On the badge's own object: each time the badge is shown after being hidden, it grows
// from a small dot to its size. Shown on a screen that is not on view (a parked canvas,
// whose picture may be taken at any time), it stands at its size at once.
class PopIn : public Engine::Component {
public:
    // The scale it starts from, and what runs once it stands at its size.
    static constexpr float StartScale = 0.4f;
    std::function<void()> OnShown;

    void OnEnable() override;
    void OnDisable() override;
    bool Popping() const { return m_Pop.Running(); }

private:
    bool OnScreen() const;

    // Hidden by its own switch, not by a parent's: only then is showing it again news.
    bool m_HiddenItself = true;
    Engine::TweenHandle m_Pop;
};

} // namespace Corvane::Tellar::GFX
