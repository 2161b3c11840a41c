#pragma once
#include <functional>
#include <utility>

namespace Corvane::Engine {

// One subscription, ended when the connection is dropped or disconnected. It knows
// nothing of what it is subscribed to: the publisher hands over how to end it.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : m_Disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : m_Disconnect(std::exchange(other.m_Disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            Disconnect();
            m_Disconnect = std::exchange(other.m_Disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    bool Connected() const { return static_cast<bool>(m_Disconnect); }
    void Disconnect()
    {
        if (auto disconnect = std::exchange(m_Disconnect, nullptr)) {
            disconnect();
        }
    }

private:
    std::function<void()> m_Disconnect;
};

} // namespace Corvane::Engine
