#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Engine::Net {

enum class WebSocketState { Connecting, Open, Closing, Closed };

// A WebSocket client for "ws://host[:port]/path" text messages. Each connection runs on a receive
// thread of its own, which reports open, every text message, errors and close through the handlers
// given at construction; the same object can connect again once a connection has ended.
class WebSocket {
public:
    // Called on the receive thread (`onError` also when a connection attempt fails). A handler may
    // call Send and Close, but must never destroy the WebSocket.
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(std::string)> onMessage;
        std::function<void(std::string)> onError;
        // The close code the peer sent (1005 when it sent none, 1006 when the connection broke).
        std::function<void(int)> onClose;
    };

    WebSocket(std::string url, Handlers handlers);
    // Closes the connection and waits for the receive thread to end.
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Opens a connection and blocks until it is open (true) or the attempt failed (false, after
    // `onError`). Does nothing while a connection is open or closing, and returns whether it is open.
    // Only one thread connects at a time; Close from another thread ends a pending attempt.
    bool Connect();
    // Queues one text frame; false when the connection is not open. Safe from any thread.
    bool Send(std::string text);
    // Starts the closing handshake, or ends a pending connection attempt. Safe from any thread.
    void Close();

    WebSocketState State() const { return state_.load(); }
    // A connection is up: open, or closing but not yet ended.
    bool IsConnected() const;
    const std::string& Url() const { return url_; }

private:
    struct Session;
    void Run(std::shared_ptr<Session> session);

    const std::string url_;
    const Handlers handlers_;
    std::atomic<WebSocketState> state_{WebSocketState::Closed};

    std::mutex connectMutex_;
    std::thread receiveThread_;
    // Guards `session_`, the connection in progress or open.
    mutable std::mutex sessionMutex_;
    std::shared_ptr<Session> session_;
};

}  // namespace Engine::Net
