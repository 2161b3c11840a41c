#pragma once
#include <memory>

namespace Corvane::Engine {

// The process-wide instance behind a service's Current(): made by MakeDefault on
// first use, replaced by SetCurrent, and a fresh default again when cleared with null.
template <class Interface, std::shared_ptr<Interface> (*MakeDefault)()> class ServiceSlot {
public:
    static Interface& Get() { return *Slot(); }
    static void Set(std::shared_ptr<Interface> service) { Slot() = service ? std::move(service) : MakeDefault(); }

private:
    static std::shared_ptr<Interface>& Slot()
    {
        static std::shared_ptr<Interface> instance = MakeDefault();
        return instance;
    }
};

} // namespace Corvane::Engine
