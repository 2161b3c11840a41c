#pragma once
#include "events/Delegate.h"
#include "engine/core/Log.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Corvane::Tellar::Events {

// The handler list of a channel: an immutable value. Subscribing builds a new list
// and swaps it in under a lock; a publish takes the list once and calls the handlers
// outside the lock, so a handler may subscribe or publish in turn.
template <class HandlerT>
class ListenerList {
public:
    using List = std::vector<HandlerT>;

    ListenerList() : m_List(std::make_shared<const List>()) {}

    void Add(const HandlerT& handler)
    {
        Update([&](List& list) { list.push_back(handler); });
    }

    // Removes the last equal handler; nothing when none is subscribed.
    void Remove(const HandlerT& handler)
    {
        Update([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (*it == handler) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    std::shared_ptr<const List> Snapshot() const
    {
        std::lock_guard lock(m_Mutex);
        return m_List;
    }

    void Clear()
    {
        auto empty = std::make_shared<const List>();
        std::lock_guard lock(m_Mutex);
        m_List.swap(empty);
    }

private:
    template <class Change>
    void Update(Change change)
    {
        std::shared_ptr<const List> replaced;
        std::lock_guard lock(m_Mutex);
        auto next = std::make_shared<List>(*m_List);
        change(*next);
        replaced = std::move(m_List);
        m_List = std::move(next);
    }

    // A lock, not std::atomic<std::shared_ptr>: libstdc++ 12 releases that one's
    // inner lock after a load with relaxed order, which races with the next store.
    mutable std::mutex m_Mutex;
    std::shared_ptr<const List> m_List;
};

// A channel without payload.
class EventInvoker {
public:
    using Handler = Delegate<>;

    void Subscribe(const Handler& handler) { m_Listeners.Add(handler); }
    void Unsubscribe(const Handler& handler) { m_Listeners.Remove(handler); }
    template <auto Method, class T>
    void Subscribe(T* object) { Subscribe(Handler::Bind<Method>(object)); }
    template <auto Method, class T>
    void Unsubscribe(T* object) { Unsubscribe(Handler::Bind<Method>(object)); }

    void Invoke() const
    {
        const auto list = m_Listeners.Snapshot();
        for (const Handler& handler : *list) {
            handler();
        }
    }

    std::size_t ListenerCount() const { return m_Listeners.Snapshot()->size(); }
    void ClearListeners() { m_Listeners.Clear(); }

private:
    ListenerList<Handler> m_Listeners;
};

// A channel whose events carry one immutable payload record.
template <class T>
class PayloadEventInvoker {
public:
    using Args = std::shared_ptr<const T>;
    using Handler = Delegate<const Args&>;

    void Subscribe(const Handler& handler) { m_Listeners.Add(handler); }
    void Unsubscribe(const Handler& handler) { m_Listeners.Remove(handler); }
    template <auto Method, class O>
    void Subscribe(O* object) { Subscribe(Handler::template Bind<Method>(object)); }
    template <auto Method, class O>
    void Unsubscribe(O* object) { Unsubscribe(Handler::template Bind<Method>(object)); }

    void Invoke(const Args& args) const
    {
        const auto list = m_Listeners.Snapshot();
        if (list->empty()) {
            return;
        }
        if (!args) {
            Engine::Log::Error("Event Arguments cannot be null, ignoring an event");
            return;
        }
        for (const Handler& handler : *list) {
            handler(args);
        }
    }

    std::size_t ListenerCount() const { return m_Listeners.Snapshot()->size(); }
    void ClearListeners() { m_Listeners.Clear(); }

private:
    ListenerList<Handler> m_Listeners;
};

} // namespace Corvane::Tellar::Events
