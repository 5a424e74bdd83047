#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "net/socketio/EventCallback.h"
#include "net/socketio/SocketIOSettings.h"
#include "platform/core/Component.h"

namespace SkeinSocketIO::SocketIO {

// The scene component every Socket.IO client derives from: its settings, the id of its current
// connection, and the operations a client offers, which do nothing here.
class BaseSocketIO : public Engine::Component {
public:
    // The Engine.IO id of the current connection (the open packet's "sid"). Safe from any thread.
    std::string SocketID() const;
    const SocketIOSettings& settings() const { return settings_; }

    virtual void Init(SocketIOSettings settings) { settings_ = std::move(settings); }
    virtual void Connect() {}
    virtual void Close() {}
    virtual void Emit(const std::string& e) { (void)e; }
    virtual void Emit(const std::string& e, std::function<void(std::string)> action) {
        (void)e, (void)action;
    }
    virtual void Emit(const std::string& e, const std::string& data) { (void)e, (void)data; }
    virtual void Emit(const std::string& e, const std::string& data,
                      std::function<void(std::string)> action) {
        (void)e, (void)data, (void)action;
    }
    virtual void On(const std::string& e, Events::EventCallback callback) { (void)e, (void)callback; }
    virtual void Off(const std::string& e, const Events::EventCallback& callback) { (void)e, (void)callback; }

protected:
    void SetSocketID(std::string id);

private:
    SocketIOSettings settings_;
    mutable std::mutex socketIdMutex_;
    std::string socketId_;
};

}  // namespace SkeinSocketIO::SocketIO
