#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/socketio/Ack.h"
#include "net/socketio/BaseSocketIO.h"
#include "net/socketio/Decoder.h"
#include "net/socketio/Encoder.h"
#include "net/socketio/Parser.h"
#include "net/socketio/SocketPacket.h"
#include "platform/core/Task.h"

namespace Engine::Net {
class WebSocket;
}

namespace SkeinSocketIO::SocketIO {

// The Socket.IO client the game uses: Engine.IO revision 3 over one WebSocket, kept connected by a
// connect thread and watched by a ping thread. Received events, the socket's own "open" and "close",
// and acknowledgements cross to the main thread through two queues and are delivered by the
// per-frame update, in arrival order: every handler runs on the main thread.
//
// Threads: Init, Connect, CloseAsync, Emit, On and Off belong to the main thread; Close, IsConnected,
// IsReady and SocketID are safe from any thread. Init and destruction never wait on the server: the
// connect and ping threads end at once, and the old socket finishes its closing handshake on its own.
class NativeSocketIO : public BaseSocketIO {
public:
    NativeSocketIO() = default;
    ~NativeSocketIO() override;

    // Takes the settings and a new socket with empty handler tables, queues and acknowledgements. An
    // earlier socket is closed first and its threads are waited for.
    void Init(SocketIOSettings settings) override;
    // Starts the connect and ping threads on the current socket (nothing when they already run).
    void Connect() override;
    // Closes a connected socket for good (the threads end); a socket not connected is left alone.
    void Close() override;
    // Stops both threads and closes the socket, then completes on the first frame at which the
    // socket is down and both threads have ended (a server that never answers the close holds it
    // up to the socket's handshake limit).
    Engine::Task<void> CloseAsync();

    bool IsConnected() const;
    // The socket is open, the state in which messages can be sent.
    bool IsReady() const;

    void Emit(const std::string& e) override;
    void Emit(const std::string& e, std::function<void(std::string)> action) override;
    // `data` is the JSON text of the event's one argument, written as it stands.
    void Emit(const std::string& e, const std::string& data) override;
    void Emit(const std::string& e, const std::string& data,
              std::function<void(std::string)> action) override;
    void On(const std::string& e, Events::EventCallback callback) override;
    void Off(const std::string& e, const Events::EventCallback& callback) override;

    // "ws://host[:port]/socket.io/?EIO=3&transport=websocket"; port 0 leaves the port out.
    static std::string SocketAddress(const SocketIOSettings& settings);

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    using Clock = std::chrono::steady_clock;

    std::shared_ptr<Engine::Net::WebSocket> CurrentSocket() const;
    void StopThreads();
    void JoinThreads();
    // Stops and joins the connect and ping threads, then closes and drops the socket.
    void StopAndDropSocket();
    void SignalThreads();
    // Waits up to `duration`, or until the stop flag or `wake` is set; true when stopping.
    bool Wait(Clock::duration duration, const std::function<bool()>& wake = {});
    void ConnectLoop(std::shared_ptr<Engine::Net::WebSocket> socket);
    void PingLoop(std::shared_ptr<Engine::Net::WebSocket> socket);
    void CloseSocket(const std::shared_ptr<Engine::Net::WebSocket>& socket);

    // Receive thread.
    void OnSocketMessage(Engine::Net::WebSocket& socket, const std::string& text);
    void Dispatch(Engine::Net::WebSocket& socket, const Packet::SocketPacket& packet);
    void QueueEvent(Events::SocketIOEvent event);

    // Main thread.
    void EmitPacket(std::string json, int id);
    int AddAck(std::function<void(std::string)> action);
    void Raise(const Events::SocketIOEvent& event);

    IO::Encoder encoder;
    IO::Decoder decoder;
    IO::Parser parser;

    mutable std::mutex socketMutex_;
    std::shared_ptr<Engine::Net::WebSocket> socket;
    std::thread socketThread;
    std::thread pingThread;
    std::atomic<bool> socketThreadAlive{false};
    std::atomic<bool> pingThreadAlive{false};

    // Main thread only.
    int packetID = 0;
    bool isConnected = false;
    std::map<std::string, std::vector<Events::EventCallback>, std::less<>> eventHandlers;

    std::mutex eventQueueLock;
    std::deque<Events::SocketIOEvent> eventQueue;
    std::mutex ackQueueLock;
    std::deque<Packet::SocketPacket> ackQueue;
    // Oldest first; looked up by the receive thread.
    std::mutex ackListLock_;
    std::deque<Events::Ack> ackList;

    std::atomic<bool> pinging{false};
    std::atomic<bool> pong{false};
    // Monotonic time of the pause in nanoseconds, -1 when not paused.
    std::atomic<std::int64_t> beginTimePause{-1};
    std::atomic<bool> isAbortThread{false};
    std::mutex wakeMutex_;
    std::condition_variable wake_;

    // Expires when the component is destroyed or Init replaces the socket: a CloseAsync of the
    // earlier socket then ends quietly, and an update stops delivering what that socket received
    // (a handler may destroy the component or call Init).
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace SkeinSocketIO::SocketIO
