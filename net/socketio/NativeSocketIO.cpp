/*
 * Runs a Socket.IO client over one WebSocket with two background threads, one that connects and
 * reconnects and one that pings. Init builds the socket and Connect starts the threads; before
 * Init, Connect finds no socket and returns. The socket's handlers decode packets on the receive
 * thread and put events and acknowledgements into locked queues. Update empties these on the main
 * thread and calls the subscribers there, which is why eventHandlers has no lock. isAbortThread is
 * the stop flag both loops watch, and setting it goes with SignalThreads so that a sleeping loop
 * sees it at once.
 */
#include "net/socketio/NativeSocketIO.h"

#include <algorithm>
#include <exception>

#include "net/socketio/PacketFormatError.h"
#include "net/socketio/SocketOpenData.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/json/Json.h"
#include "platform/net/WebSocket.h"

namespace SkeinSocketIO::SocketIO {

using Engine::Log;
using Engine::Net::WebSocket;
using Packet::EnginePacketType;
using Packet::SocketPacket;
using Packet::SocketPacketType;

namespace {

// Nothing signals the loops when a connection comes or drops, so they look again at this step.
constexpr auto kPollStep = std::chrono::milliseconds(500);
// Pause after a failed connection attempt, doubled after each further failure up to the limit, so
// that a host that is down is not hammered; a connection that drops is retried at once.
constexpr auto kFirstRetryPause = std::chrono::milliseconds(200);
constexpr auto kLongestRetryPause = std::chrono::milliseconds(3000);

// The count starts at the steady clock's own epoch, so a result is meaningful only against another
// one made here.
std::int64_t Nanoseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

template <class F>
void Guarded(const char* what, F&& function) {
    // The label is put together inside a lambda that keeps only the pointer, so `what` must stay
    // valid for the whole call.
    Engine::Guarded([what] { return std::string("socket: ") + what; }, std::forward<F>(function));
}

}  // namespace

// The loops use members of this object, and destroying a std::thread that is still joinable ends
// the program, so both threads are joined here.
NativeSocketIO::~NativeSocketIO() {
    *alive_ = false;
    StopAndDropSocket();
}

void NativeSocketIO::StopAndDropSocket() {
    // The threads end at once: a connection attempt under way is ended, and one about to begin is
    // not made.
    StopThreads();
    // Each loop holds its own reference to the socket; only after the join can the reset below be
    // what destroys it.
    JoinThreads();
    std::shared_ptr<WebSocket> old;
    {
        std::lock_guard lock(socketMutex_);
        old = std::move(socket);
    }
    // The socket's closing handshake goes on without it, bounded by its time limits; destroying it
    // waits only for a handler that is running, which may be calling in here, so it happens outside
    // the lock.
    old.reset();
}

std::string NativeSocketIO::SocketAddress(const SocketIOSettings& settings) {
    std::string address = "ws://" + settings.url;
    // Port 3000 adds ":3000"; port 0 leaves the url as given.
    if (settings.port != 0)
        address += ":" + std::to_string(settings.port);
    return address + "/socket.io/?EIO=3&transport=websocket";
}

void NativeSocketIO::Init(SocketIOSettings settings) {
    // Replacing the token expires the weak pointers taken from the old one, so an Update, Raise or
    // CloseAsync still in progress stops instead of going on with the new connection's state.
    alive_ = std::make_shared<bool>(true);
    // An earlier socket may still be open, with its threads running: both go before the new one.
    StopAndDropSocket();

    // The ping loop reads the settings without a lock, so they are replaced only after both
    // threads have ended.
    BaseSocketIO::Init(std::move(settings));
    // Ids start again at 1, so the earlier connection's awaited and queued acknowledgements must
    // go too, or an old answer could match a new id.
    packetID = 0;
    eventHandlers.clear();
    {
        std::lock_guard lock(eventQueueLock);
        eventQueue.clear();
    }
    {
        std::lock_guard lock(ackQueueLock);
        ackQueue.clear();
    }
    {
        std::lock_guard lock(ackListLock_);
        ackList.clear();
    }

    // The handlers learn their socket once it exists; none runs before Connect.
    auto self = std::make_shared<WebSocket*>(nullptr);
    WebSocket::Handlers handlers;
    handlers.onOpen = [this] { QueueEvent(Events::SocketIOEvent{"open", std::nullopt}); };
    // `self` holds a raw pointer because the socket owns this handler; a shared pointer to the
    // socket here would keep it alive for ever.
    handlers.onMessage = [this, self](std::string text) { OnSocketMessage(**self, text); };
    handlers.onError = [](std::string message) { Log::Warning("socket error: " + message); };
    handlers.onClose = [this](int) { QueueEvent(Events::SocketIOEvent{"close", std::nullopt}); };
    auto created = std::make_shared<WebSocket>(SocketAddress(this->settings()), std::move(handlers));
    *self = created.get();
    {
        std::lock_guard lock(socketMutex_);
        socket = std::move(created);
    }
    isAbortThread = false;
    // -1 means not paused.
    beginTimePause = -1;
}

void NativeSocketIO::Connect() {
    std::shared_ptr<WebSocket> current = CurrentSocket();
    if (!current)
        return;
    // A second call while the loops run changes nothing. Once a stop has been asked for, the call
    // goes on, waits for the old loops and starts new ones.
    if ((socketThreadAlive || pingThreadAlive) && !isAbortThread)
        return;
    JoinThreads();
    // Cleared only after the join: earlier, an old loop could miss the stop and run on beside the
    // new one.
    isAbortThread = false;
    // Raised before the threads start, so that a Connect or CloseAsync that follows at once
    // already counts them as running.
    socketThreadAlive = true;
    pingThreadAlive = true;
    socketThread = std::thread([this, current] {
        ConnectLoop(current);
        socketThreadAlive = false;
    });
    pingThread = std::thread([this, current] {
        PingLoop(current);
        pingThreadAlive = false;
    });
}

void NativeSocketIO::Close() {
    CloseSocket(CurrentSocket());
}

// Acts on an established connection only; an attempt still under way is left to StopThreads.
void NativeSocketIO::CloseSocket(const std::shared_ptr<WebSocket>& target) {
    if (!target || !target->IsConnected())
        return;
    // Set before the socket closes, or ConnectLoop could see the drop and connect again.
    isAbortThread = true;
    SignalThreads();
    target->Close();
}

Engine::Task<void> NativeSocketIO::CloseAsync() {
    std::weak_ptr<bool> alive = alive_;
    StopThreads();
    // Frame by frame, so that the main thread never blocks on the threads' last step.
    while (IsConnected() || socketThreadAlive || pingThreadAlive) {
        co_await Engine::NextFrame();
        // The component may have been destroyed or initialised again during that frame, so no
        // member is touched.
        if (alive.expired())
            co_return;
    }
    // The loops clear their flags as their last step, so these joins hardly wait.
    JoinThreads();
}

// Asks the loops to end without waiting for them; JoinThreads has to follow before the thread
// objects are used again.
void NativeSocketIO::StopThreads() {
    isAbortThread = true;
    SignalThreads();
    // Ends an open connection and a pending attempt alike.
    if (std::shared_ptr<WebSocket> current = CurrentSocket())
        current->Close();
}

// A thread never started or already joined is skipped, so repeated calls do no harm. It must not
// run on either loop's own thread, which cannot join itself.
void NativeSocketIO::JoinThreads() {
    if (socketThread.joinable())
        socketThread.join();
    if (pingThread.joinable())
        pingThread.join();
}

// Taking the mutex for a moment closes the gap in which a waiter has tested its condition but is
// not yet asleep; without it the notification could be lost.
void NativeSocketIO::SignalThreads() {
    { std::lock_guard lock(wakeMutex_); }
    wake_.notify_all();
}

// Sleeps until the time is up, a stop is asked for or `wake` holds, and returns whether a stop was
// asked for. `wake` runs with wakeMutex_ held, so it must not signal or wait itself.
bool NativeSocketIO::Wait(Clock::duration duration, const std::function<bool()>& wake) {
    std::unique_lock lock(wakeMutex_);
    wake_.wait_for(lock, duration, [&] { return isAbortThread.load() || (wake && wake()); });
    return isAbortThread.load();
}

// Returns a copy, which keeps the socket alive for the caller even if the member is replaced
// meanwhile.
std::shared_ptr<WebSocket> NativeSocketIO::CurrentSocket() const {
    std::lock_guard lock(socketMutex_);
    return socket;
}

bool NativeSocketIO::IsConnected() const {
    std::shared_ptr<WebSocket> current = CurrentSocket();
    return current && current->IsConnected();
}

bool NativeSocketIO::IsReady() const {
    std::shared_ptr<WebSocket> current = CurrentSocket();
    return current && current->State() == Engine::Net::WebSocketState::Open;
}

// --- Threads ------------------------------------------------------------------------------------

void NativeSocketIO::ConnectLoop(std::shared_ptr<WebSocket> target) {
    Clock::duration retryPause = kFirstRetryPause;
    while (!isAbortThread) {
        if (target->IsConnected()) {
            retryPause = kFirstRetryPause;
            Wait(kPollStep);
        } else if (!target->Connect(&isAbortThread) && !isAbortThread) {
            Wait(retryPause);
            // Failures in a row pause for 200, 400, 800 and 1600 ms; the next doubling gives 3200
            // and is cut to 3000.
            retryPause = std::min<Clock::duration>(retryPause * 2, kLongestRetryPause);
        }
    }
    Log::Info("SocketThread End");
}

void NativeSocketIO::PingLoop(std::shared_ptr<WebSocket> target) {
    while (!isAbortThread) {
        if (!target->IsConnected()) {
            Wait(kPollStep);
            continue;
        }
        // Both flags are set before the ping leaves, since a pong that arrived first would
        // otherwise be wiped out.
        pinging = true;
        pong = false;
        target->Send(encoder.Encode(SocketPacket(EnginePacketType::PING)));
        const auto deadline = Clock::now() + std::chrono::milliseconds(settings().pingTimeout);
        // Waits in steps of at most 500 ms, so that a dropped connection ends the wait before the
        // full timeout.
        while (target->IsConnected() && pinging && !isAbortThread && Clock::now() < deadline) {
            Wait(std::min<Clock::duration>(kPollStep, deadline - Clock::now()), [this] { return !pinging; });
        }
        if (isAbortThread)
            break;

        // Read once, because the main thread may change it between the two tests below.
        const std::int64_t pausedAt = beginTimePause;
        const bool pausedTooLong =
            pausedAt >= 0 && Nanoseconds(Clock::now()) - pausedAt >=
                                 static_cast<std::int64_t>(settings().autoDcBackgorundSecond * 1e9);
        if (pausedTooLong || !pong) {
            if (!pong)
                Log::Warning("socket: no pong within " + std::to_string(settings().pingTimeout) + " ms");
            // This sets the stop flag as well, so both loops end and a new Connect is needed. If
            // the connection has dropped already, the call does nothing and the loop waits for the
            // next connection.
            CloseSocket(target);
            continue;
        }
        Wait(std::chrono::milliseconds(settings().pingInterval));
    }
    Log::Info("PingThread End");
}

// --- Receive thread -------------------------------------------------------------------------------

void NativeSocketIO::OnSocketMessage(WebSocket& from, const std::string& text) {
    // Nothing the server sends may stop the receive thread: a bad packet is logged and dropped.
    Guarded("reading a packet", [&] {
        SocketPacket packet;
        try {
            packet = decoder.Decode(text);
        } catch (const IO::PacketFormatError& e) {
            Log::Warning(std::string("socket: dropped a malformed packet: ") + e.what());
            return;
        }
        Dispatch(from, packet);
    });
}

void NativeSocketIO::Dispatch(WebSocket& from, const SocketPacket& packet) {
    switch (packet.enginePacketType) {
        case EnginePacketType::OPEN: {
            Data::SocketOpenData open;
            try {
                open = Engine::Json::Parse<Data::SocketOpenData>(packet.json);
            } catch (const std::exception& e) {
                Log::Warning(std::string("socket: dropped a malformed open packet: ") + e.what());
                return;
            }
            // Stored before the event is queued, so that a handler of this "open" already reads
            // the new id.
            SetSocketID(open.sid);
            QueueEvent(Events::SocketIOEvent{"open", std::nullopt});
            return;
        }
        case EnginePacketType::CLOSE:
            QueueEvent(Events::SocketIOEvent{"close", std::nullopt});
            return;
        case EnginePacketType::PING:
            from.Send(encoder.Encode(SocketPacket(EnginePacketType::PONG)));
            return;
        case EnginePacketType::PONG:
            // Set before `pinging` is cleared: the ping loop wakes on `pinging` and then reads
            // `pong`, and the other order could show it a missing pong.
            pong = true;
            pinging = false;
            SignalThreads();
            return;
        case EnginePacketType::MESSAGE:
            break;
        default:
            return;
    }

    if (packet.json.empty())
        return;
    if (packet.nsp != "/") {
        Log::Warning("socket: dropped a packet for the namespace " + packet.nsp);
        return;
    }
    // Other Socket.IO types, the binary ones included, are ignored.
    if (packet.socketPacketType == SocketPacketType::ACK) {
        // A trial parse whose result is dropped; Update parses the text again when it has the
        // callback.
        try {
            (void)parser.ParseAck(packet.json);
        } catch (const IO::PacketFormatError& e) {
            Log::Warning(std::string("socket: dropped a malformed acknowledgement: ") + e.what());
            return;
        }
        // Answers nobody awaits are not queued. Awaited ids start at 1, so an acknowledgement
        // without an id, which has -1, matches none.
        bool awaited = false;
        {
            std::lock_guard lock(ackListLock_);
            awaited = std::any_of(ackList.begin(), ackList.end(),
                                  [&](const Events::Ack& ack) { return ack.packetID == packet.id; });
        }
        if (awaited) {
            // ackListLock_ is released by now; the two locks are never held together, so their
            // order cannot cause a deadlock.
            std::lock_guard lock(ackQueueLock);
            ackQueue.push_back(packet);
        }
    } else if (packet.socketPacketType == SocketPacketType::EVENT) {
        Events::SocketIOEvent event;
        try {
            event = parser.Parse(packet.json);
        } catch (const IO::PacketFormatError& e) {
            Log::Warning(std::string("socket: dropped a malformed event: ") + e.what());
            return;
        }
        QueueEvent(std::move(event));
    }
}

void NativeSocketIO::QueueEvent(Events::SocketIOEvent event) {
    std::lock_guard lock(eventQueueLock);
    eventQueue.push_back(std::move(event));
}

// --- Main thread ----------------------------------------------------------------------------------

void NativeSocketIO::Raise(const Events::SocketIOEvent& event) {
    auto found = eventHandlers.find(event.name);
    if (found == eventHandlers.end())
        return;
    // A copy, so that a handler may subscribe or unsubscribe; one that destroys this component ends
    // the delivery.
    const std::vector<Events::EventCallback> callbacks = found->second;
    const std::weak_ptr<bool> alive = alive_;
    for (const Events::EventCallback& callback : callbacks) {
        if (alive.expired())
            return;
        // The temporary string lives until the end of this statement, which covers the call that
        // uses its pointer.
        Guarded(("the handler of \"" + event.name + "\"").c_str(), [&] { callback(event); });
    }
}

void NativeSocketIO::Update() {
    if (!CurrentSocket())
        return;

    // A handler may destroy this component or call Init; nothing more is delivered then.
    const std::weak_ptr<bool> alive = alive_;
    std::deque<Events::SocketIOEvent> events;
    {
        std::lock_guard lock(eventQueueLock);
        // Swapped out so that handlers run without the lock; events queued meanwhile wait for the
        // next Update.
        events.swap(eventQueue);
    }
    for (const Events::SocketIOEvent& event : events) {
        Raise(event);
        if (alive.expired())
            return;
    }

    std::deque<SocketPacket> acks;
    {
        std::lock_guard lock(ackQueueLock);
        acks.swap(ackQueue);
    }
    for (const SocketPacket& packet : acks) {
        std::function<void(std::string)> action;
        {
            std::lock_guard lock(ackListLock_);
            auto found = std::find_if(ackList.begin(), ackList.end(),
                                      [&](const Events::Ack& ack) { return ack.packetID == packet.id; });
            if (found == ackList.end())
                continue;
            // The entry is removed before the callback runs, so a repeated answer finds nothing,
            // and the callback may itself emit with an acknowledgement, which takes this lock.
            action = std::move(found->action);
            ackList.erase(found);
        }
        if (action)
            Guarded("an acknowledgement callback", [&] { action(parser.ParseAck(packet.json)); });
        if (alive.expired())
            return;
    }

    // The state is sampled once per Update, so a drop and reconnection between two calls raises
    // neither event.
    const bool connected = IsConnected();
    if (connected != isConnected) {
        isConnected = connected;
        Raise(Events::SocketIOEvent{connected ? "connection" : "disconnect", std::nullopt});
        if (alive.expired())
            return;
    }

    std::lock_guard lock(ackListLock_);
    // Entries are appended in order of time, so the front is the oldest. At most one expires per
    // Update, and its callback is never called.
    if (!ackList.empty() &&
        Clock::now() - ackList.front().time >= std::chrono::milliseconds(settings().timeToDropAck)) {
        ackList.pop_front();
    }
}

void NativeSocketIO::OnApplicationPause(bool paused) {
    // The ping loop compares this with the allowed time after each ping, so a long pause closes
    // the connection there and not here.
    beginTimePause = paused ? Nanoseconds(Clock::now()) : -1;
}

void NativeSocketIO::OnDestroy() {
    Close();
}

void NativeSocketIO::EmitPacket(std::string json, int id) {
    std::shared_ptr<WebSocket> current = CurrentSocket();
    if (!current)
        return;
    // The id -1 asks for no acknowledgement, and Encoder then writes none.
    const SocketPacket packet(EnginePacketType::MESSAGE, SocketPacketType::EVENT, 0, "/", id,
                              std::move(json));
    current->Send(encoder.Encode(packet));
}

int NativeSocketIO::AddAck(std::function<void(std::string)> action) {
    // Incremented outside the lock, so this belongs to the main thread alone.
    const int id = ++packetID;
    std::lock_guard lock(ackListLock_);
    ackList.push_back(Events::Ack{id, std::move(action), Clock::now()});
    return id;
}

void NativeSocketIO::Emit(const std::string& e) {
    EmitPacket("[\"" + e + "\"]", -1);
}

void NativeSocketIO::Emit(const std::string& e, std::function<void(std::string)> action) {
    // Checked before registering, so that no entry waits for a packet that was never sent; the
    // callback is then dropped uncalled.
    if (!CurrentSocket())
        return;
    // Registered before sending, because the receive thread may get the answer at once and drops
    // one whose id is not listed.
    const int id = AddAck(std::move(action));
    EmitPacket("[\"" + e + "\"]", id);
}

void NativeSocketIO::Emit(const std::string& e, const std::string& data) {
    // `data` is inserted as it stands and must already be JSON: "move" with {"x":1} gives
    // ["move",{"x":1}].
    EmitPacket("[\"" + e + "\"," + data + "]", -1);
}

void NativeSocketIO::Emit(const std::string& e, const std::string& data,
                          std::function<void(std::string)> action) {
    if (!CurrentSocket())
        return;
    const int id = AddAck(std::move(action));
    EmitPacket("[\"" + e + "\"," + data + "]", id);
}

void NativeSocketIO::On(const std::string& e, Events::EventCallback callback) {
    eventHandlers[e].push_back(std::move(callback));
}

void NativeSocketIO::Off(const std::string& e, const Events::EventCallback& callback) {
    auto found = eventHandlers.find(e);
    if (found == eventHandlers.end())
        return;
    auto& list = found->second;
    // Removes one entry only; a callback subscribed twice stays subscribed once.
    auto it = std::find(list.begin(), list.end(), callback);
    if (it != list.end())
        list.erase(it);
    if (list.empty())
        eventHandlers.erase(found);
}

}  // namespace SkeinSocketIO::SocketIO
