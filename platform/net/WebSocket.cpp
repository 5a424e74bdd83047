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

namespace Engine::Net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(10);
constexpr auto kHandshakeTimeout = std::chrono::seconds(5);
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

}  // namespace

// One connection: its I/O context, run by the receive thread alone, and everything its handlers
// touch. Only `stopRequested` and the queued work cross threads, through `asio::post`.
struct WebSocket::Session : std::enable_shared_from_this<WebSocket::Session> {
    explicit Session(WebSocket& owner) : owner(owner) {}

    WebSocket& owner;
    asio::io_context ioc;
    tcp::resolver resolver{ioc};
    websocket::stream<beast::tcp_stream> ws{ioc};
    beast::flat_buffer buffer;
    std::deque<std::string> outbox;
    Address address;
    bool open = false;
    bool closing = false;
    bool stopRequested = false;
    std::promise<bool> connected;

    void Start() {
        std::string error;
        std::optional<Address> parsed = ParseAddress(owner.url_, error);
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
        beast::get_lowest_layer(ws).expires_after(kConnectTimeout);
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
        // The stream's own time limit, rather than the WebSocket's, bounds the handshake: its timer
        // goes with the operation and cannot hold the receive thread after a failure.
        beast::get_lowest_layer(ws).expires_after(kHandshakeTimeout);
        ws.async_handshake(address.host + ":" + address.port, address.target,
                           [self = shared_from_this()](beast::error_code ec) { self->OnHandshake(ec); });
    }

    void OnHandshake(beast::error_code ec) {
        if (ec || stopRequested) {
            beast::error_code ignored;
            beast::get_lowest_layer(ws).socket().close(ignored);
            return FailConnect("WebSocket handshake with " + owner.url_ + " failed: " + ec.message());
        }
        beast::get_lowest_layer(ws).expires_never();
        open = true;
        ws.text(true);
        owner.state_ = WebSocketState::Open;
        connected.set_value(true);
        if (owner.handlers_.onOpen)
            owner.handlers_.onOpen();
        Read();
    }

    void FailConnect(const std::string& error) {
        owner.state_ = WebSocketState::Closed;
        if (!stopRequested && owner.handlers_.onError)
            owner.handlers_.onError(error);
        connected.set_value(false);
    }

    void Read() {
        ws.async_read(buffer,
                      [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec)
            return Ended(ec);
        if (ws.got_text() && owner.handlers_.onMessage)
            owner.handlers_.onMessage(beast::buffers_to_string(buffer.data()));
        buffer.consume(buffer.size());
        Read();
    }

    void Ended(beast::error_code ec) {
        open = false;
        outbox.clear();
        // A closing handshake that completed (ours or the peer's) carries the peer's close code.
        int code = kCloseAbnormal;
        const bool peerCode = ws.reason().code != websocket::close_code::none;
        if (ec == websocket::error::closed) {
            code = peerCode ? ws.reason().code : kCloseNoStatus;
        } else if (closing && peerCode) {
            code = ws.reason().code;
        } else if (!closing && owner.handlers_.onError) {
            owner.handlers_.onError("WebSocket " + owner.url_ + " failed: " + ec.message());
        }
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        owner.state_ = WebSocketState::Closed;
        if (owner.handlers_.onClose)
            owner.handlers_.onClose(code);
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
            owner.state_.compare_exchange_strong(expected, WebSocketState::Closing);
            // A peer that never answers the close is dropped after the time limit.
            beast::get_lowest_layer(ws).expires_after(kHandshakeTimeout);
            ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code ec) {
                // The pending read ends with the peer's answer; a failed close ends it at once.
                if (ec) {
                    beast::error_code ignored;
                    beast::get_lowest_layer(self->ws).socket().close(ignored);
                }
            });
        } else {
            resolver.cancel();
            beast::get_lowest_layer(ws).cancel();
        }
    }
};

WebSocket::WebSocket(std::string url, Handlers handlers)
    : url_(std::move(url)), handlers_(std::move(handlers)) {}

WebSocket::~WebSocket() {
    Close();
    std::lock_guard connectLock(connectMutex_);
    if (receiveThread_.joinable())
        receiveThread_.join();
}

bool WebSocket::Connect() {
    std::lock_guard connectLock(connectMutex_);
    const WebSocketState state = state_.load();
    if (state == WebSocketState::Open)
        return true;
    if (state != WebSocketState::Closed)
        return false;
    // The previous connection has ended; its thread is finishing its close notification.
    if (receiveThread_.joinable())
        receiveThread_.join();

    auto session = std::make_shared<Session>(*this);
    std::future<bool> connected = session->connected.get_future();
    {
        std::lock_guard lock(sessionMutex_);
        session_ = session;
        state_ = WebSocketState::Connecting;
    }
    receiveThread_ = std::thread([session] {
        session->Start();
        session->ioc.run();
    });
    return connected.get();
}

bool WebSocket::Send(std::string text) {
    std::lock_guard lock(sessionMutex_);
    if (!session_ || state_.load() != WebSocketState::Open)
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
    if (!state_.compare_exchange_strong(state, WebSocketState::Closing) && state == WebSocketState::Closed)
        return;
    asio::post(session_->ioc, [weak = std::weak_ptr(session_)] {
        if (auto session = weak.lock())
            session->Stop();
    });
}

bool WebSocket::IsConnected() const {
    const WebSocketState state = state_.load();
    return state == WebSocketState::Open || state == WebSocketState::Closing;
}

}  // namespace Engine::Net
