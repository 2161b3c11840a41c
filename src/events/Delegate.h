#pragma once
#include <memory>

namespace Corvane::Tellar::Events {

// A handler bound to one object and one of its member functions. Two bindings of
// the same object and method compare equal, so they can be found to unsubscribe.
template <class... Args> class Delegate {
public:
    template <auto Method, class T> static Delegate Bind(T* object) { return Delegate(static_cast<void*>(object), &Stub<T, Method>); }

    void operator()(Args... args) const { m_Stub(m_Object, args...); }
    bool operator==(const Delegate& other) const { return m_Object == other.m_Object && m_Stub == other.m_Stub; }
    const void* Object() const { return m_Object; }

private:
    using StubFn = void (*)(void*, Args...);
    Delegate(void* object, StubFn stub) : m_Object(object), m_Stub(stub) {}

    template <class T, auto Method> static void Stub(void* object, Args... args) { (static_cast<T*>(object)->*Method)(args...); }

    void* m_Object;
    StubFn m_Stub;
};

} // namespace Corvane::Tellar::Events
