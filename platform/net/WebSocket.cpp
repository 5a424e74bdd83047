#include "platform/net/WebSocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <charconv>
#include <chrono>
#include <deque>
#include <future>
#include <optional>
#include <vector>

namespace Engine::Net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr int kCloseNoStatus = 1005;
constexpr int kCloseAbnormal = 1006;

struct Address {
    std::string host;
    std::string port = "80";
    std::string target = "/";
};

// Reads "ws://host[:port][/path[?query]]"; nullopt with `error` set for anything else.
std::optional<Address> ParseAddress(std::string_view url, std::string& error) {
    constexpr std::string_view kScheme = "ws://";
    if (url.substr(0, kScheme.size()) != kScheme) {
        error = "unsupported WebSocket address (only ws:// is served): " + std::string(url);
        return std::nullopt;
    }
    std::string_view rest = url.substr(kScheme.size());
    const size_t slash = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, slash);
    Address address;
    if (slash != std::string_view::npos) {
        address.target = std::string(rest.substr(slash));
        if (address.target.front() == '?')
            address.target.insert(0, "/");
    }
    const size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        int value = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 1 ||
            value > 65535) {
            error = "bad port in WebSocket address: " + std::string(url);
            return std::nullopt;
        }
        address.port = std::string(port);
        authority = authority.substr(0, colon);
    }
    if (authority.empty()) {
        error = "no host in WebSocket address: " + std::string(url);
        return std::nullopt;
    }
    address.host = std::string(authority);
    return address;
}

// What a session needs to run on its own: its I/O context, and whether its thread has finished.
struct SessionBase {
    asio::io_context ioc;
    std::atomic<bool> finished{false};
};

// The receive threads of WebSockets that were destroyed while their connection was still ending,
// left to finish on their own (every wait on the peer is bounded). Each is joined once it has
// finished, at the next adoption; at process exit the rest are stopped and joined.
class LingeringThreads {
public:
    static LingeringThreads& Instance() {
        static LingeringThreads instance;
        return instance;
    }

    void Adopt(std::thread thread, std::shared_ptr<SessionBase> session) {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [](Entry& entry) {
            if (!entry.session->finished)
                return false;
            entry.thread.join();
            return true;
        });
        entries_.push_back(Entry{std::move(thread), std::move(session)});
    }

    ~LingeringThreads() {
        for (Entry& entry : entries_) {
            entry.session->ioc.stop();
            entry.thread.join();
        }
    }

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<SessionBase> session;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace

// What the connections share with the WebSocket that made them, which may go before they end.
struct WebSocket::Shared {
    Shared(std::string url, Handlers handlers) : url(std::move(url)), handlers(std::move(handlers)) {}

    const std::string url;
    const Handlers handlers;
    std::atomic<WebSocketState> state{WebSocketState::Closed};

    // Calls `notify` with the handlers, unless the owner has gone.
    template <class F>
    void Notify(F&& notify) {
        std::lock_guard lock(notifyMutex_);
        if (!ownerGone_)
            notify(handlers);
    }
    // No handler runs after this returns; one that is running is waited for.
    void Detach() {
        std::lock_guard lock(notifyMutex_);
        ownerGone_ = true;
    }

private:
    std::mutex notifyMutex_;
    bool ownerGone_ = false;
};

// One connection: its I/O context, run by the receive thread alone, and everything its handlers
// touch. Only `stopRequested` and the queued work cross threads, through `asio::post`.
struct WebSocket::Session : SessionBase, std::enable_shared_from_this<WebSocket::Session> {
    Session(std::shared_ptr<Shared> shared, WebSocketLimits limits)
        : shared(std::move(shared)), limits(limits) {}

    const std::shared_ptr<Shared> shared;
    const WebSocketLimits limits;
    tcp::resolver resolver{ioc};
    websocket::stream<beast::tcp_stream> ws{ioc};
    beast::flat_buffer buffer;
    std::deque<std::string> outbox;
    Address address;
    bool open = false;
    bool closing = false;
    bool stopRequested = false;
    // The connection attempt has ended, one way or the other, and Connect has its answer.
    bool attemptEnded = false;
    std::promise<bool> connected;

    void Start() {
        std::string error;
        std::optional<Address> parsed = ParseAddress(shared->url, error);
        if (!parsed)
            return FailConnect(error);
        address = std::move(*parsed);
        resolver.async_resolve(
            address.host, address.port,
            [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                self->OnResolved(ec, std::move(results));
            });
    }

    void OnResolved(beast::error_code ec, tcp::resolver::results_type results) {
        if (ec || stopRequested)
            return FailConnect("cannot resolve " + address.host + ": " + ec.message());
        beast::get_lowest_layer(ws).expires_after(limits.connect);
        beast::get_lowest_layer(ws).async_connect(
            results, [self = shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                self->OnConnected(ec);
            });
    }

    void OnConnected(beast::error_code ec) {
        if (ec || stopRequested) {
            return FailConnect("cannot connect to " + address.host + ":" + address.port + ": " +
                               ec.message());
        }
        // The stream's own time limit, rather than the WebSocket's, bounds the opening handshake: its
        // timer goes with the operation and cannot hold the receive thread after a failure.
        beast::get_lowest_layer(ws).expires_after(limits.handshake);
        ws.async_handshake(address.host + ":" + address.port, address.target,
                           [self = shared_from_this()](beast::error_code ec) { self->OnHandshake(ec); });
    }

    void OnHandshake(beast::error_code ec) {
        if (ec || stopRequested) {
            beast::error_code ignored;
            beast::get_lowest_layer(ws).socket().close(ignored);
            return FailConnect("WebSocket handshake with " + shared->url + " failed: " + ec.message());
        }
        // From here the WebSocket's time-outs bound every wait on the peer: each read by the idle
        // limit (with a ping halfway), the closing handshake by the handshake limit.
        beast::get_lowest_layer(ws).expires_never();
        websocket::stream_base::timeout timeouts;
        timeouts.handshake_timeout = limits.handshake;
        timeouts.idle_timeout = limits.idle;
        timeouts.keep_alive_pings = true;
        ws.set_option(timeouts);
        open = true;
        ws.text(true);
        shared->state = WebSocketState::Open;
        attemptEnded = true;
        connected.set_value(true);
        shared->Notify([](const Handlers& handlers) {
            if (handlers.onOpen)
                handlers.onOpen();
        });
        Read();
    }

    void FailConnect(const std::string& error) {
        if (attemptEnded)
            return;
        attemptEnded = true;
        shared->state = WebSocketState::Closed;
        if (!stopRequested) {
            shared->Notify([&](const Handlers& handlers) {
                if (handlers.onError)
                    handlers.onError(error);
            });
        }
        connected.set_value(false);
    }

    void Read() {
        ws.async_read(buffer,
                      [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec)
            return Ended(ec);
        if (ws.got_text()) {
            shared->Notify([&](const Handlers& handlers) {
                if (handlers.onMessage)
                    handlers.onMessage(beast::buffers_to_string(buffer.data()));
            });
        }
        buffer.consume(buffer.size());
        Read();
    }

    void Ended(beast::error_code ec) {
        open = false;
        outbox.clear();
        // The stream's keep-alive timer outlives a failed read (a dropped or half-closed
        // connection) and would hold the receive thread, and with it the next Connect, until it
        // fires: switching the time-outs off cancels it.
        websocket::stream_base::timeout off;
        off.handshake_timeout = websocket::stream_base::none();
        off.idle_timeout = websocket::stream_base::none();
        off.keep_alive_pings = false;
        ws.set_option(off);
        // A closing handshake that completed (ours or the peer's) carries the peer's close code.
        int code = kCloseAbnormal;
        const bool peerCode = ws.reason().code != websocket::close_code::none;
        if (ec == websocket::error::closed) {
            code = peerCode ? ws.reason().code : kCloseNoStatus;
        } else if (closing && peerCode) {
            code = ws.reason().code;
        } else if (!closing) {
            shared->Notify([&](const Handlers& handlers) {
                if (handlers.onError)
                    handlers.onError("WebSocket " + shared->url + " failed: " + ec.message());
            });
        }
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        shared->state = WebSocketState::Closed;
        shared->Notify([&](const Handlers& handlers) {
            if (handlers.onClose)
                handlers.onClose(code);
        });
    }

    void Enqueue(std::string text) {
        if (!open || closing)
            return;
        outbox.push_back(std::move(text));
        if (outbox.size() == 1)
            Write();
    }

    void Write() {
        ws.async_write(asio::buffer(outbox.front()),
                       [self = shared_from_this()](beast::error_code ec, size_t) {
                           if (ec) {
                               self->outbox.clear();
                               return;
                           }
                           self->outbox.pop_front();
                           if (!self->outbox.empty())
                               self->Write();
                       });
    }

    void Stop() {
        stopRequested = true;
        if (open) {
            if (closing)
                return;
            closing = true;
            WebSocketState expected = WebSocketState::Open;
            shared->state.compare_exchange_strong(expected, WebSocketState::Closing);
            ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code ec) {
                // The pending read ends with the peer's answer, or when the handshake limit has
                // passed without one; a failed close ends it at once.
                if (ec) {
                    beast::error_code ignored;
                    beast::get_lowest_layer(self->ws).socket().close(ignored);
                }
            });
        } else {
            resolver.cancel();
            beast::get_lowest_layer(ws).cancel();
            // Connect returns now: a name lookup that is under way cannot be cut short, and its
            // answer is dropped when it comes.
            FailConnect("stopped");
        }
    }
};

WebSocket::WebSocket(std::string url, Handlers handlers, WebSocketLimits limits)
    : shared_(std::make_shared<Shared>(std::move(url), std::move(handlers))), limits_(limits) {}

WebSocket::~WebSocket() {
    Close();
    shared_->Detach();
    std::lock_guard connectLock(connectMutex_);
    if (receiveThread_.joinable()) {
        std::lock_guard lock(sessionMutex_);
        LingeringThreads::Instance().Adopt(std::move(receiveThread_), std::move(session_));
    }
}

bool WebSocket::Connect(const std::atomic<bool>* stop) {
    std::lock_guard connectLock(connectMutex_);
    const WebSocketState state = shared_->state.load();
    if (state == WebSocketState::Open)
        return true;
    if (state != WebSocketState::Closed)
        return false;
    // The previous connection has ended; its thread is finishing its close notification.
    if (receiveThread_.joinable())
        receiveThread_.join();

    auto session = std::make_shared<Session>(shared_, limits_);
    std::future<bool> connected = session->connected.get_future();
    {
        // Close takes this lock too: a stop flag set before a Close is seen here, or else the Close
        // sees this attempt.
        std::lock_guard lock(sessionMutex_);
        if (stop && stop->load())
            return false;
        session_ = session;
        shared_->state = WebSocketState::Connecting;
    }
    receiveThread_ = std::thread([session] {
        session->Start();
        session->ioc.run();
        session->finished = true;
    });
    return connected.get();
}

bool WebSocket::Send(std::string text) {
    std::lock_guard lock(sessionMutex_);
    if (!session_ || shared_->state.load() != WebSocketState::Open)
        return false;
    // Posted work holds the session weakly: work left queued when the connection has ended is
    // dropped with the session's I/O context instead of keeping it alive.
    asio::post(session_->ioc, [weak = std::weak_ptr(session_), text = std::move(text)]() mutable {
        if (auto session = weak.lock())
            session->Enqueue(std::move(text));
    });
    return true;
}

void WebSocket::Close() {
    std::lock_guard lock(sessionMutex_);
    if (!session_)
        return;
    WebSocketState state = WebSocketState::Open;
    if (!shared_->state.compare_exchange_strong(state, WebSocketState::Closing) &&
        state == WebSocketState::Closed)
        return;
    asio::post(session_->ioc, [weak = std::weak_ptr(session_)] {
        if (auto session = weak.lock())
            session->Stop();
    });
}

WebSocketState WebSocket::State() const {
    return shared_->state.load();
}

const std::string& WebSocket::Url() const {
    return shared_->url;
}

bool WebSocket::IsConnected() const {
    const WebSocketState state = shared_->state.load();
    return state == WebSocketState::Open || state == WebSocketState::Closing;
}

}  // namespace Engine::Net
