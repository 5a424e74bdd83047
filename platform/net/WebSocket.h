#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Engine::Net {

enum class WebSocketState { Connecting, Open, Closing, Closed };

// The time limits of a WebSocket connection.
struct WebSocketLimits {
    // Reaching the peer (name resolution excluded).
    std::chrono::milliseconds connect{10000};
    // The opening handshake, and the closing one: a peer that never answers a close is dropped.
    std::chrono::milliseconds handshake{5000};
    // Silence after which an open connection is dropped. Halfway through, the peer is pinged, so a
    // peer that is alive but quiet keeps the connection.
    std::chrono::milliseconds idle{20000};
};

// A WebSocket client for "ws://host[:port]/path" text messages. Each connection runs on a receive
// thread of its own, which reports open, every text message, errors and close through the handlers
// given at construction; the same object can connect again once a connection has ended. Every wait
// on the peer is bounded by the limits.
class WebSocket {
public:
    // Called on the receive thread (`onError` also when a connection attempt fails), never once the
    // WebSocket's destructor has returned. A handler may call Send and Close, but must never destroy
    // the WebSocket.
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(std::string)> onMessage;
        std::function<void(std::string)> onError;
        // The close code the peer sent (1005 when it sent none, 1006 when the connection broke or
        // the peer did not answer in time).
        std::function<void(int)> onClose;
    };

    WebSocket(std::string url, Handlers handlers, WebSocketLimits limits = {});
    // Starts the closing handshake and returns without waiting for the peer: the connection ends on
    // its own, within the limits, with no handler called any more. Waits only for a handler that is
    // running.
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Opens a connection and blocks until it is open (true) or the attempt failed (false, after
    // `onError`). Does nothing while a connection is open or closing, and returns whether it is open.
    // Only one thread connects at a time; Close from another thread ends a pending attempt.
    // `stop`, when given, is the caller's own stop flag: the attempt is not made when it is set, and a
    // thread that sets it before calling Close thus ends an attempt that is only about to begin.
    bool Connect(const std::atomic<bool>* stop = nullptr);
    // Queues one text frame; false when the connection is not open. Safe from any thread.
    bool Send(std::string text);
    // Starts the closing handshake, or ends a pending connection attempt. Safe from any thread.
    void Close();

    WebSocketState State() const;
    // A connection is up: open, or closing but not yet ended.
    bool IsConnected() const;
    const std::string& Url() const;

private:
    struct Shared;
    struct Session;

    const std::shared_ptr<Shared> shared_;
    const WebSocketLimits limits_;

    std::mutex connectMutex_;
    std::thread receiveThread_;
    // Guards `session_`, the connection in progress or open.
    mutable std::mutex sessionMutex_;
    std::shared_ptr<Session> session_;
};

}  // namespace Engine::Net
