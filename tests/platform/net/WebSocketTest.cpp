/*
 * Runs the WebSocket client against real Node.js peers and checks both ends of each connection. On
 * the client's side a Recorder collects what the handlers report, and the test thread waits on it
 * because the reports come from other threads. On the peer's side the tests read the lines it
 * prints, such as PORT, CONNECTED and RECV. Each test declares its Recorder before the socket, so
 * the recorder outlives the socket whose handlers point to it.
 */
#include "platform/net/WebSocket.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "tests/platform/net/PeerProcess.h"

namespace Engine::Net {
namespace {

using Testing::PeerProcess;

// What the handlers reported, from whichever thread they ran on.
struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<int> closes;
    int opens = 0;
    bool openOnCallerThread = false;
    // Taken when the recorder is made, so it must be made on the thread that calls Connect for
    // openOnCallerThread to mean anything.
    std::thread::id caller = std::this_thread::get_id();

    // The handlers capture this recorder's address, so it has to stay in place for as long as they
    // can run.
    WebSocket::Handlers Handlers() {
        WebSocket::Handlers h;
        h.onOpen = [this] {
            Note([&] { ++opens, openOnCallerThread = std::this_thread::get_id() == caller; });
        };
        h.onMessage = [this](std::string text) { Note([&] { messages.push_back(std::move(text)); }); };
        h.onError = [this](std::string text) { Note([&] { errors.push_back(std::move(text)); }); };
        h.onClose = [this](int code) { Note([&] { closes.push_back(code); }); };
        return h;
    }
    template <class F>
    void Note(F&& f) {
        // The change is made under the mutex that WaitFor's condition is tested under, so a waiter
        // sees it whole and misses no wake-up.
        std::lock_guard lock(mutex);
        f();
        changed.notify_all();
    }
    // `done` runs with the mutex held: it may read the fields directly but must not call Note or
    // lock again. The result is false if the condition still fails after ten seconds.
    bool WaitFor(const std::function<bool()>& done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), done);
    }
};

class WebSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so no test meets a null peer_.
        if (!Testing::DevServerPackagesInstalled()) {
            GTEST_SKIP() << "tools/devserver/node_modules is missing: run scripts/setup (npm ci --prefix "
                            "tools/devserver)";
        }
        // The two frames given here are the messages the first test expects right after it
        // connects.
        peer_ = std::make_unique<PeerProcess>(std::vector<std::string>{
            "node", (Testing::DevServerDir() / "test-peers" / "engineio-raw-peer.js").string(),
            R"({"frames": ["hello", "world"], "answerPings": false})"});
        // The peer reports the port it listens on: "PORT 8080" becomes "8080" once its five
        // leading characters are cut. Without such a line port_ stays empty and the assertion
        // below stops the test.
        if (auto line = peer_->WaitForLine("PORT "))
            port_ = line->substr(5);
        ASSERT_FALSE(port_.empty()) << "the WebSocket peer did not start";
    }
    std::unique_ptr<PeerProcess> peer_;
    std::string port_;
};

TEST_F(WebSocketTest, ExchangesTextClosesAndConnectsAgain) {
    Recorder recorder;
    WebSocket socket("ws://127.0.0.1:" + port_ + "/socket.io/?EIO=3&transport=websocket",
                     recorder.Handlers());
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
    EXPECT_FALSE(socket.Send("too early"));

    ASSERT_TRUE(socket.Connect());
    EXPECT_EQ(socket.State(), WebSocketState::Open);
    EXPECT_TRUE(socket.IsConnected());
    // Connect can return before the peer's frames have been handled, so the test waits for both.
    ASSERT_TRUE(recorder.WaitFor([&] { return recorder.messages.size() == 2; }));
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"hello", "world"}));
    EXPECT_EQ(recorder.opens, 1);
    EXPECT_FALSE(recorder.openOnCallerThread) << "notifications come from the receive thread";

    // Sends from several threads all arrive whole.
    std::vector<std::thread> senders;
    // Threads 0 to 3 each send numbers 0 to 24, which makes 100 different texts; number 24 is the
    // last from its thread.
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i)
                socket.Send("t" + std::to_string(t) + "-" + std::to_string(i));
        });
    }
    for (std::thread& s : senders)
        s.join();
    // The peer logs each message as it takes it: wait until it has logged them all, then check
    // that none came twice.
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(peer_->WaitForLine("RECV t" + std::to_string(t) + "-24").has_value());
    // This passes at 100 or more, so only the exact comparison after it can notice a duplicate.
    EXPECT_TRUE(peer_->WaitForCount("RECV t", 100u));
    EXPECT_EQ(peer_->CountLines("RECV t"), 100u);

    socket.Close();
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.closes.empty(); }));
    // 1000 is the WebSocket protocol's code for a normal closure.
    EXPECT_EQ(recorder.closes[0], 1000);
    EXPECT_FALSE(socket.IsConnected());
    // The streamed text is evaluated only when the expectation fails, so errors[0] is not read
    // from an empty vector.
    EXPECT_TRUE(recorder.errors.empty()) << recorder.errors[0];

    ASSERT_TRUE(socket.Connect());
    ASSERT_TRUE(recorder.WaitFor([&] { return recorder.opens == 2; }));
    // The peer's output still holds the first CONNECTED line, so waiting for a line would succeed
    // at once; two of them prove the second connection.
    EXPECT_TRUE(peer_->WaitForCount("CONNECTED", 2));
}

TEST_F(WebSocketTest, FailedAttemptsReportAnError) {
    // The addresses cover a wrong scheme, a missing host, port 0 and a port above 65535, then two
    // that are well formed but cannot be connected. Each must give exactly one error and neither
    // an open nor a close.
    const std::vector<std::string> addresses = {
        "http://127.0.0.1:" + port_ + "/",
        "ws://",
        "ws://127.0.0.1:0/",
        "ws://127.0.0.1:99999/",
        "ws://127.0.0.1:1/socket.io/",              // nothing listens there
        "ws://127.0.0.1:" + port_ + "/other-path",  // the peer refuses the upgrade
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        // A new recorder and socket for each address let the counts below start from zero.
        Recorder recorder;
        WebSocket socket(address, recorder.Handlers());
        EXPECT_FALSE(socket.Connect());
        EXPECT_EQ(socket.State(), WebSocketState::Closed);
        std::lock_guard lock(recorder.mutex);
        EXPECT_EQ(recorder.errors.size(), 1u);
        EXPECT_EQ(recorder.opens, 0);
        EXPECT_TRUE(recorder.closes.empty());
    }
}

TEST_F(WebSocketTest, CloseFromAnotherThreadEndsAnOpenConnection) {
    Recorder recorder;
    auto socket = std::make_unique<WebSocket>("ws://127.0.0.1:" + port_ + "/socket.io/", recorder.Handlers());
    ASSERT_TRUE(socket->Connect());
    // Close is called on a thread other than the one that connected, and the same socket must be
    // able to connect again afterwards.
    std::thread closer([&] { socket->Close(); });
    closer.join();
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.closes.empty(); }));
    // Destroying an open socket is safe too.
    ASSERT_TRUE(socket->Connect());
    socket.reset();
}

// A peer that completes the upgrade and then never answers anything: not a close, not a ping.
class SilentPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        peer_ = std::make_unique<PeerProcess>(std::vector<std::string>{
            "node", (Testing::DevServerDir() / "test-peers" / "silent-websocket-peer.js").string()});
        if (auto line = peer_->WaitForLine("PORT "))
            url_ = "ws://127.0.0.1:" + line->substr(5) + "/";
        ASSERT_FALSE(url_.empty()) << "the silent peer did not start";
    }
    std::unique_ptr<PeerProcess> peer_;
    std::string url_;
};

TEST_F(SilentPeerTest, EveryWaitOnThePeerIsBounded) {
    struct Case {
        const char* name;
        bool close;
    };
    // A close that is never answered ends at the handshake limit; a connection on which nothing
    // arrives ends at the idle limit, after a ping halfway.
    for (const Case c : {Case{"unanswered close", true}, Case{"silence", false}}) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        // Short limits keep the test quick: an unanswered close ends after about 300 ms, and
        // silence brings a ping at about 300 ms and the end at about 600 ms.
        WebSocket socket(url_, recorder.Handlers(),
                         WebSocketLimits{.handshake = std::chrono::milliseconds(300),
                                         .idle = std::chrono::milliseconds(600)});
        ASSERT_TRUE(socket.Connect());
        if (c.close) {
            socket.Close();
            // Close only begins the handshake. Until the peer answers or the limit passes, the
            // socket is Closing and still counts as connected.
            EXPECT_EQ(socket.State(), WebSocketState::Closing);
            EXPECT_TRUE(socket.IsConnected());
        }
        ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.closes.empty(); }));
        // 1006 is the protocol's code for a connection that ended without a completed closing
        // handshake.
        EXPECT_EQ(recorder.closes[0], 1006);
        EXPECT_EQ(socket.State(), WebSocketState::Closed);
        // A close the caller asked for is no error even when it goes unanswered; a peer that falls
        // silent is reported as one.
        EXPECT_EQ(recorder.errors.size(), c.close ? 0u : 1u);
        EXPECT_TRUE(peer_->WaitForLine(c.close ? "CLOSE-FRAME" : "PING-FRAME").has_value());
    }
    EXPECT_TRUE(peer_->WaitForLine("ENDED").has_value());
}

TEST_F(SilentPeerTest, DestroyingAnOpenSocketDoesNotWaitForThePeer) {
    Recorder recorder;
    // The limit must be long enough for the ENDED count to be read before the handshake gives up.
    // A destructor that waited out the 1500 ms would let that line appear first.
    auto socket = std::make_unique<WebSocket>(url_, recorder.Handlers(),
                                              WebSocketLimits{.handshake = std::chrono::milliseconds(1500)});
    ASSERT_TRUE(socket->Connect());
    socket.reset();
    // The closing handshake goes on without the socket, and ends at its limit.
    EXPECT_EQ(peer_->CountLines("ENDED"), 0u) << "the destructor waited for the peer";
    EXPECT_TRUE(peer_->WaitForLine("CLOSE-FRAME").has_value());
    EXPECT_TRUE(peer_->WaitForLine("ENDED").has_value());
    std::lock_guard lock(recorder.mutex);
    EXPECT_TRUE(recorder.closes.empty()) << "no handler runs once the socket is gone";
}

// A connection the peer drops, abruptly or by half-closing it, ends at once with all its timers: the
// next attempt does not wait for the keep-alive ping due at half the idle limit (half a minute here).
TEST(DroppingPeerTest, AConnectionThePeerDropsEndsAtOnceAndTheNextAttemptDoesNotWaitForItsTimers) {
    if (!Testing::DevServerPackagesInstalled())
        GTEST_SKIP() << "tools/devserver/node_modules is missing: run scripts/setup";
    for (const char* drop : {"reset", "end"}) {
        SCOPED_TRACE(drop);
        // Each way of dropping gets its own peer, so the CONNECTED count of one round does not
        // carry over to the next.
        PeerProcess peer({"node",
                          (Testing::DevServerDir() / "test-peers" / "silent-websocket-peer.js").string(),
                          std::string(R"({"drop": ")") + drop + R"("})"});
        const std::optional<std::string> port = peer.WaitForLine("PORT ");
        ASSERT_TRUE(port.has_value());
        Recorder recorder;
        WebSocket socket("ws://127.0.0.1:" + port->substr(5) + "/", recorder.Handlers(),
                         WebSocketLimits{.idle = std::chrono::minutes(1)});
        ASSERT_TRUE(socket.Connect());
        ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.closes.empty(); }));
        EXPECT_EQ(recorder.closes[0], 1006);
        EXPECT_EQ(recorder.errors.size(), 1u) << "a dropped connection is an error";
        // Connect runs on another thread so that the test can limit its wait. The ten seconds are
        // well below the thirty at which the ping is due, so an attempt held up by that timer
        // fails the check.
        std::future<bool> again = std::async(std::launch::async, [&] { return socket.Connect(); });
        ASSERT_EQ(again.wait_for(std::chrono::seconds(10)), std::future_status::ready)
            << "the next attempt waited for the dropped connection's timers";
        EXPECT_TRUE(again.get());
        EXPECT_TRUE(peer.WaitForCount("CONNECTED", 2));
        socket.Close();
    }
}

TEST_F(WebSocketTest, NoAttemptIsMadeOnceTheCallersStopFlagIsSet) {
    Recorder recorder;
    WebSocket socket("ws://127.0.0.1:" + port_ + "/socket.io/", recorder.Handlers());
    std::atomic<bool> stop{true};
    // The flag is already set, so the attempt must fail at once and leave the socket Closed.
    EXPECT_FALSE(socket.Connect(&stop));
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
    stop = false;
    ASSERT_TRUE(socket.Connect(&stop));
    ASSERT_TRUE(peer_->WaitForLine("CONNECTED").has_value());
    // A single CONNECTED line, after the second call has succeeded, shows that the first call
    // never reached the peer.
    EXPECT_EQ(peer_->CountLines("CONNECTED"), 1u);
}

}  // namespace
}  // namespace Engine::Net
