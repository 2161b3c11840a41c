#pragma once
#include "engine/core/Easing.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Corvane::Engine {

class GameObject;

struct TweenOptions {
    EaseFunction Ease = Easing::Linear;
    // Seconds before it starts; its start value is read when it does.
    float Delay = 0.0f;
    // Only when it reaches its end, not when it is killed or replaced.
    std::function<void()> OnComplete;
};

// What a tween changes; the typed builders (ui/Tween.h) fill it in.
struct TweenTrack {
    // A new tween of the same target and property replaces the running one.
    const void* Target = nullptr;
    int Property = 0;
    // Killed when this object is destroyed.
    const GameObject* Owner = nullptr;
    float Duration = 0.0f;
    // Reads the start value, once the delay is over.
    std::function<void()> Begin;
    // Sets the value for an eased progress (0 start, 1 end; may overshoot).
    std::function<void(float)> Apply;
};

// A running tween or sequence, as its starter sees it. Awaitable from a routine:
// `co_await handle` goes on once it has finished or was killed.
class TweenHandle {
public:
    TweenHandle() = default;
    bool Running() const { return m_Over && !*m_Over; }
    // Stops it where it is, without its completion.
    void Kill()
    {
        if (m_Over) {
            *m_Over = true;
        }
    }
    WaitUntil operator co_await() const
    {
        return WaitUntil{[over = m_Over] { return !over || *over; }};
    }

private:
    friend class TweenRunner;
    explicit TweenHandle(std::shared_ptr<bool> over) : m_Over(std::move(over)) {}
    std::shared_ptr<bool> m_Over;
};

// The tweens of one scene, advanced once per frame after its routines.
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // With no duration and no delay the end value is set, and the completion run, at once.
    TweenHandle Start(TweenTrack track, TweenOptions options = {});
    // Runs each step when the one before is over. The steps should change only the
    // owner and what is under it: the sequence ends with the owner.
    TweenHandle Sequence(const GameObject* owner, std::vector<std::function<TweenHandle()>> steps, std::function<void()> onComplete = {});

    void Update(float deltaSeconds);
    void Kill(const void* target);
    // Kills the tweens whose owner is being destroyed.
    void KillDestroyed();
    void Clear();

    bool IsRunning(const void* target, int property) const;
    std::size_t Count() const;

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> m_Entries;
};

} // namespace Corvane::Engine
