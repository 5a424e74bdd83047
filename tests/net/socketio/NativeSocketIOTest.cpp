/*
 * Runs a NativeSocketIO client against a peer, a node process on the loopback address, and checks
 * connecting, events, acknowledgements, closing, reconnecting and timeouts. A typical test starts
 * a peer, takes its port, calls Start and then waits with RunUntilReal until a condition holds or
 * its time runs out. What the client did is read from three places: the events collected in
 * received_, the log, and the lines that the peer prints. Handlers added after Start still see the
 * first events, because received packets wait in a queue for a frame of the main thread.
 */
#include "net/socketio/NativeSocketIO.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/platform/net/PeerProcess.h"

namespace SkeinSocketIO::SocketIO {
namespace {

using Engine::Testing::PeerProcess;
using Events::SocketIOEvent;

const std::string kOpenPacket = R"(0{"sid":"raw-sid","upgrades":[],"pingInterval":25000,"pingTimeout":5000})";

// Events as the main thread saw them, and whether each arrived there.
struct Received {
    std::vector<SocketIOEvent> events;
    // Once false it stays false, so a single event on another thread fails the check at the end of
    // a test.
    bool allOnMainThread = true;
    // Taken when the fixture is constructed, which happens on the thread that runs the test body.
    std::thread::id mainThread = std::this_thread::get_id();

    // The callback holds a pointer to this object, so the Received must outlive every client it is
    // registered with, and must not be copied or moved in the meantime.
    Events::EventCallback Recorder() {
        return [this](const SocketIOEvent& event) {
            allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
            events.push_back(event);
        };
    }
    size_t Count(const std::string& name) const {
        return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                                 [&](const SocketIOEvent& e) { return e.name == name; }));
    }
};

class NativeSocketIOTest : public Engine::Testing::NetWorldTest {
protected:
    void SetUp() override {
        // A skip leaves client_ null and the test body does not run, but TearDown still does,
        // which is why TearDown tests the pointer.
        if (!Engine::Testing::DevServerPackagesInstalled()) {
            GTEST_SKIP() << "tools/devserver/node_modules is missing: run scripts/setup (npm ci --prefix "
                            "tools/devserver)";
        }
        client_ = &world().CreateObject("SocketManager").AddComponent<NativeSocketIO>();
    }
    void TearDown() override {
        if (client_) {
            // The close ends on other threads, so the task has to be waited for before the
            // fixture's members go away. A test that destroys the client itself must set client_
            // to null or to a new client, or this would use a dead object.
            Engine::Task<void> closing = client_->CloseAsync();
            RunUntilReal([&] { return closing.IsCompleted(); }, std::chrono::seconds(15), "the close");
        }
    }

    // Starts the Socket.IO 2 server; returns its port (0 when it did not start).
    int StartServer() {
        peer_ = std::make_unique<PeerProcess>(std::vector<std::string>{
            "node", (Engine::Testing::DevServerDir() / "test-peers" / "socketio-peer.js").string()});
        return PortOf(*peer_);
    }
    // Starts the scripted Engine.IO peer; returns its port.
    int StartRawPeer(const std::string& script) {
        peer_ = std::make_unique<PeerProcess>(std::vector<std::string>{
            "node", (Engine::Testing::DevServerDir() / "test-peers" / "engineio-raw-peer.js").string(),
            script});
        return PortOf(*peer_);
    }
    static int PortOf(PeerProcess& peer) {
        // The peer prints its port once it listens, so this also waits for the start. For "PORT
        // 4312", substr(5) leaves "4312". Without such a line the result is 0, which the callers
        // reject with ASSERT_NE.
        const std::optional<std::string> line = peer.WaitForLine("PORT ");
        return line ? std::stoi(line->substr(5)) : 0;
    }

    // The times are in milliseconds. Tests that depend on a timeout shorten just the value they
    // need and keep the others.
    static SocketIOSettings Settings(int port) {
        SocketIOSettings settings;
        settings.url = "127.0.0.1";
        settings.port = port;
        settings.pingTimeout = 2000;
        settings.pingInterval = 3000;
        settings.timeToDropAck = 5000;
        return settings;
    }

    // May be called again on a client that is already connected, since Init closes the old
    // connection first. The handlers are registered before Connect, so the first "connection"
    // event cannot be missed.
    void Start(const SocketIOSettings& settings) {
        client_->Init(settings);
        client_->On("connection", received_.Recorder());
        client_->On("disconnect", received_.Recorder());
        client_->Connect();
    }
    bool WaitReady() {
        return RunUntilReal([&] { return client_->IsReady(); }, std::chrono::seconds(10), "ready");
    }
    // The count is a total since the test began, because received_ is never cleared. To wait for a
    // second "echo", pass 2, not 1.
    bool WaitForEvent(const std::string& name, size_t count = 1) {
        return RunUntilReal([&] { return received_.Count(name) >= count; }, std::chrono::seconds(10), name);
    }
    // A counter of the Socket.IO server ("connections", "pings"), asked for over the connection.
    int Stat(const std::string& name) {
        std::optional<std::string> stats;
        client_->Emit("stats", [&](std::string data) { stats = std::move(data); });
        // No expected counter is negative, so a missing answer makes the caller's comparison fail.
        if (!RunUntilReal([&] { return stats.has_value(); }, std::chrono::seconds(10), "the stats"))
            return -1;
        // An acknowledgement arrives as JSON text and is parsed here; a name that the server does
        // not report makes at() throw.
        return static_cast<int>(boost::json::parse(*stats).as_object().at(name).as_int64());
    }
    // Searches from the back to find the newest event of that name, or returns null when there is
    // none. The pointer refers into the vector, so it must not be kept across frames: the next
    // recorded event may move the elements.
    const SocketIOEvent* Last(const std::string& name) const {
        for (auto it = received_.events.rbegin(); it != received_.events.rend(); ++it) {
            if (it->name == name)
                return &*it;
        }
        return nullptr;
    }

    // Owned by the world through its game object; this is only a borrowed pointer.
    NativeSocketIO* client_ = nullptr;
    std::unique_ptr<PeerProcess> peer_;
    Received received_;
};

// A plain TEST without the fixture: it only builds an address, so it needs no node process and is
// not skipped when the packages are missing.
TEST(NativeSocketIOAddressTest, PortZeroLeavesThePortOut) {
    SocketIOSettings settings;
    settings.url = "rt.example.test";
    EXPECT_EQ(NativeSocketIO::SocketAddress(settings),
              "ws://rt.example.test/socket.io/?EIO=3&transport=websocket");
    settings.port = 3000;
    EXPECT_EQ(NativeSocketIO::SocketAddress(settings),
              "ws://rt.example.test:3000/socket.io/?EIO=3&transport=websocket");
}

TEST_F(NativeSocketIOTest, HandshakesAndAnswersWithPongs) {
    const int port = StartServer();
    ASSERT_NE(port, 0);
    SocketIOSettings settings = Settings(port);
    // With the usual 3000 ms, three pings would take about 9 of the 10 seconds allowed below.
    settings.pingInterval = 100;
    client_->Init(settings);
    // This has to be in place before Connect, as the test counts both "open" events from the
    // start.
    client_->On("open", received_.Recorder());
    client_->On("connection", received_.Recorder());
    client_->Connect();
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(
        RunUntilReal([&] { return !client_->SocketID().empty(); }, std::chrono::seconds(5), "the sid"));
    ASSERT_TRUE(WaitForEvent("connection"));
    // "open" is raised for the WebSocket and again for the Engine.IO open packet, on the main thread.
    ASSERT_TRUE(WaitForEvent("open", 2));
    EXPECT_TRUE(received_.allOnMainThread);

    // The client pings every 100 ms; the server answers each, so the connection stays up.
    ASSERT_TRUE(RunUntilReal([&] { return Stat("pings") >= 3; }, std::chrono::seconds(10), "three pings"));
    EXPECT_TRUE(client_->IsReady());
    EXPECT_EQ(received_.Count("disconnect"), 0u);
}

TEST_F(NativeSocketIOTest, EventsRoundTripWithAndWithoutAcknowledgement) {
    const int port = StartServer();
    ASSERT_NE(port, 0);
    Start(Settings(port));
    client_->On("echo", received_.Recorder());
    ASSERT_TRUE(WaitReady());

    // The commas inside the list and inside the string would show a payload that is split at
    // commas instead of being kept whole.
    client_->Emit("echo", R"({"list":[1,2],"s":"a,b"})");
    ASSERT_TRUE(WaitForEvent("echo"));
    EXPECT_EQ(Last("echo")->data, R"({"list":[1,2],"s":"a,b"})");

    client_->Emit("echo");
    ASSERT_TRUE(WaitForEvent("echo", 2));
    // An event without a payload carries no value, which is distinct from an empty string or the
    // text "null".
    EXPECT_EQ(Last("echo")->data, std::nullopt);

    std::vector<std::string> acks;
    // Two requests are under way at once, so each answer must find its own callback through its
    // acknowledgement id.
    client_->Emit("echo", R"({"k":1})", [&](std::string data) { acks.push_back(std::move(data)); });
    client_->Emit("echo", "[3,4]", [&](std::string data) { acks.push_back(std::move(data)); });
    ASSERT_TRUE(
        RunUntilReal([&] { return acks.size() == 2; }, std::chrono::seconds(10), "two acknowledgements"));
    EXPECT_EQ(acks[0], R"({"k":1})");
    EXPECT_EQ(acks[1], "[3,4]");
    EXPECT_TRUE(received_.allOnMainThread);
}

TEST_F(NativeSocketIOTest, ServerEventsReachHandlersOnTheMainThreadInOrder) {
    const int port = StartServer();
    ASSERT_NE(port, 0);
    Start(Settings(port));
    client_->On("pushed", received_.Recorder());
    client_->On("forceDisconnect", received_.Recorder());
    ASSERT_TRUE(WaitReady());
    // This asks the server to send "pushed" and then "forceDisconnect", so waiting for the second
    // covers both.
    client_->Emit("push");
    ASSERT_TRUE(WaitForEvent("forceDisconnect"));
    ASSERT_GE(received_.events.size(), 3u);
    // Indexed from the end because the "connection" event recorded by Start comes before the two
    // pushed ones: with three events, they are at 1 and 2.
    const size_t n = received_.events.size();
    EXPECT_EQ(received_.events[n - 2], (SocketIOEvent{"pushed", R"({"n":1})"}));
    EXPECT_EQ(received_.events[n - 1],
              (SocketIOEvent{"forceDisconnect", R"({"checkId":0,"disconnectType":1})"}));
    EXPECT_TRUE(received_.allOnMainThread);
}

TEST_F(NativeSocketIOTest, ReconnectsAfterTheServerClosesTheConnection) {
    const int port = StartServer();
    ASSERT_NE(port, 0);
    Start(Settings(port));
    ASSERT_TRUE(WaitReady());
    // The id is waited for before it is saved. If firstId were still empty, the arrival of the
    // first id would later pass for a new one.
    ASSERT_TRUE(
        RunUntilReal([&] { return !client_->SocketID().empty(); }, std::chrono::seconds(5), "the sid"));
    ASSERT_TRUE(WaitForEvent("connection"));
    const std::string firstId = client_->SocketID();
    client_->On("close", received_.Recorder());

    client_->Emit("kick");
    ASSERT_TRUE(WaitForEvent("close"));
    ASSERT_TRUE(WaitForEvent("disconnect"));
    ASSERT_TRUE(WaitForEvent("connection", 2));
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(
        RunUntilReal([&] { return client_->SocketID() != firstId; }, std::chrono::seconds(5), "a new sid"));
    // The server process outlives the dropped connection, so its counter includes both the first
    // one and the reconnection.
    EXPECT_EQ(Stat("connections"), 2);
    EXPECT_TRUE(received_.allOnMainThread);
}

TEST_F(NativeSocketIOTest, OnTwiceCallsTwiceAndOffRemovesOne) {
    const int port = StartServer();
    ASSERT_NE(port, 0);
    Start(Settings(port));
    int calls = 0;
    // Kept in a variable because Off needs the same callback that was given to On.
    Events::EventCallback counter = [&](const SocketIOEvent&) { ++calls; };
    client_->On("echo", counter);
    client_->On("echo", counter);
    client_->On("echo", received_.Recorder());
    ASSERT_TRUE(WaitReady());

    client_->Emit("echo", "1");
    ASSERT_TRUE(WaitForEvent("echo"));
    // One event calls the callback once per registration, so two registrations make 2 calls.
    EXPECT_EQ(calls, 2);
    client_->Off("echo", counter);
    client_->Emit("echo", "2");
    ASSERT_TRUE(WaitForEvent("echo", 2));
    // One registration is left after the first Off, so the second event adds a single call: 2 + 1
    // = 3.
    EXPECT_EQ(calls, 3);
    // A callback made separately from the same code is another callback.
    client_->Off("echo", [&](const SocketIOEvent&) { ++calls; });
    client_->Off("echo", counter);
    client_->Emit("echo", "3");
    ASSERT_TRUE(WaitForEvent("echo", 3));
    // The second Off with counter removed the last registration, so the third event reached the
    // recorder but left the count at 3.
    EXPECT_EQ(calls, 3);
}

TEST_F(NativeSocketIOTest, CloseAsyncWaitsForBothThreads) {
    const int port = StartServer();
    ASSERT_NE(port, 0);
    Start(Settings(port));
    ASSERT_TRUE(WaitReady());
    Engine::Task<void> closing = client_->CloseAsync();
    // The task must still be pending here: CloseAsync returns at once and completes later, when
    // both threads have ended.
    EXPECT_FALSE(closing.IsCompleted());
    ASSERT_TRUE(RunUntilReal([&] { return closing.IsCompleted(); }, std::chrono::seconds(10), "the close"));
    EXPECT_FALSE(client_->IsConnected());
    EXPECT_TRUE(log().Contains("SocketThread End"));
    EXPECT_TRUE(log().Contains("PingThread End"));
    // Nothing reconnects afterwards.
    RunFrames(20);
    // Gives an unwanted reconnection time to happen before the checks.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(client_->IsConnected());
    // The peer's own lines also reveal a connection that opened and was gone again before
    // IsConnected was asked.
    EXPECT_EQ(peer_->CountLines("CONNECTED"), 1u);
}

TEST_F(NativeSocketIOTest, InitOnAnOpenClientClosesTheOldSocketFirst) {
    const int port = StartServer();
    ASSERT_NE(port, 0);
    Start(Settings(port));
    ASSERT_TRUE(WaitReady());

    client_->Init(Settings(port));
    // The old threads have ended, and the old socket is gone, by the time Init returns.
    EXPECT_TRUE(log().Contains("SocketThread End"));
    EXPECT_TRUE(log().Contains("PingThread End"));
    // Init only prepares the client; it takes the Connect below to open a new connection.
    EXPECT_FALSE(client_->IsConnected());
    client_->Connect();
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(Stat("connections"), 2);
}

TEST_F(NativeSocketIOTest, DestroyingTheClientStopsItsThreads) {
    const int port = StartServer();
    ASSERT_NE(port, 0);
    Start(Settings(port));
    ASSERT_TRUE(WaitReady());
    world().DestroyImmediate(client_->gameObject());
    // The object is gone, so TearDown must not call CloseAsync on it.
    client_ = nullptr;
    EXPECT_TRUE(log().Contains("SocketThread End"));
    EXPECT_TRUE(log().Contains("PingThread End"));

    // A client still trying a dead host, whose Close does nothing, is stopped as well.
    peer_.reset();
    client_ = &world().CreateObject("SocketManager").AddComponent<NativeSocketIO>();
    Start(Settings(port));
    RunFrames(3);
    // The first client has already logged "SocketThread End"; without clearing, the last check
    // would pass on that old line.
    log().Clear();
    world().DestroyImmediate(client_->gameObject());
    client_ = nullptr;
    EXPECT_TRUE(log().Contains("SocketThread End"));
}

TEST_F(NativeSocketIOTest, CloseAsyncBetweenReconnectAttemptsHolds) {
    // The server drops the first connection at once and keeps the next; a slow "close" handler holds
    // the reconnection back while it runs, and the close comes in meanwhile.
    const int port = StartRawPeer(R"({"frames": ["40"], "dropFirst": true})");
    ASSERT_NE(port, 0);
    // Atomic so that the handler can set it and the wait below can read it whichever thread each
    // runs on.
    std::atomic<bool> dropped{false};
    Start(Settings(port));
    client_->On("close", [&](const SocketIOEvent&) {
        // exchange returns the previous value, so only the first "close" sleeps and a later one
        // returns at once. The flag is set before the sleep begins.
        if (!dropped.exchange(true))
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    });
    ASSERT_TRUE(RunUntilReal([&] { return dropped.load(); }, std::chrono::seconds(10), "the drop"));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));

    Engine::Task<void> closing = client_->CloseAsync();
    ASSERT_TRUE(RunUntilReal([&] { return closing.IsCompleted(); }, std::chrono::seconds(10), "the close"));
    EXPECT_FALSE(client_->IsConnected());
    // Time and a few frames for a reconnection to show itself, if one was still pending.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RunFrames(3);
    EXPECT_FALSE(client_->IsConnected()) << "nothing reconnects after the close";
}

// A server that never answers the closing handshake.
TEST_F(NativeSocketIOTest, SilentServerHoldsUpNeitherTheMainThreadNorTheClose) {
    peer_ = std::make_unique<PeerProcess>(std::vector<std::string>{
        "node", (Engine::Testing::DevServerDir() / "test-peers" / "silent-websocket-peer.js").string(),
        R"({"frames": ["40"]})"});
    const int port = PortOf(*peer_);
    ASSERT_NE(port, 0);

    // Init again and destroying the client return while the old connection is still closing.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"Init", [&] { client_->Init(Settings(port)); }},
        {"destroy",
         [&] {
             world().DestroyImmediate(client_->gameObject());
             client_ = &world().CreateObject("SocketManager").AddComponent<NativeSocketIO>();
         }},
    };
    for (const auto& [name, action] : cases) {
        SCOPED_TRACE(name);
        Start(Settings(port));
        ASSERT_TRUE(WaitReady());
        ASSERT_TRUE(peer_->WaitForLine("CONNECTED").has_value());
        action();
        // Checked right after the action: as the peer has not yet seen a connection end, the
        // action cannot have waited for that.
        EXPECT_EQ(peer_->CountLines("ENDED"), 0u) << "the main thread waited for the server";
    }

    // CloseAsync completes once the unanswered close has run out its time.
    Start(Settings(port));
    ASSERT_TRUE(WaitReady());
    Engine::Task<void> closing = client_->CloseAsync();
    ASSERT_TRUE(RunUntilReal([&] { return closing.IsCompleted(); }, std::chrono::seconds(10), "the close"));
    EXPECT_FALSE(client_->IsConnected());
    // The peer did receive a close frame, so the client began the closing handshake and did not
    // merely drop the connection.
    EXPECT_TRUE(peer_->WaitForLine("CLOSE-FRAME").has_value());
}

TEST_F(NativeSocketIOTest, HandlerThatDestroysTheClientOrCallsInitEndsTheDelivery) {
    // In these frames the leading 4 is an Engine.IO message; after it, 0 is the Socket.IO connect
    // and 2 an event. The peer thus sends "a" and "b" straight after connecting.
    const int port = StartRawPeer(R"({"frames": ["40", "42[\"a\"]", "42[\"b\"]"]})");
    ASSERT_NE(port, 0);
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroy" : "Init");
        Start(Settings(port));
        std::vector<std::string> seen;
        // Ends the client, or its current connection, in the middle of a delivery. Neither the
        // second handler for "a" nor the queued "b" may run after that.
        client_->On("a", [&](const SocketIOEvent& e) {
            seen.push_back(e.name);
            if (destroy) {
                world().DestroyImmediate(client_->gameObject());
                client_ = &world().CreateObject("SocketManager").AddComponent<NativeSocketIO>();
            } else {
                client_->Init(Settings(port));
                // Would catch a "b" from the old connection that is delivered to a handler
                // registered after Init.
                client_->On("b", [&](const SocketIOEvent& e) { seen.push_back(e.name + " after Init"); });
            }
        });
        client_->On("a", [&](const SocketIOEvent& e) { seen.push_back(e.name + " again"); });
        client_->On("b", [&](const SocketIOEvent& e) { seen.push_back(e.name); });
        // Both events wait in the queue for one frame.
        ASSERT_TRUE(RunUntilReal([&] { return client_->IsReady(); }, std::chrono::seconds(5), "ready"));
        // Sleeps without running frames, so that both packets can arrive and queue up before the
        // first delivery.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        RunFrames(3);
        // One entry proves all of it: "a again", "b" and "b after Init" are absent in both cases.
        EXPECT_EQ(seen, std::vector<std::string>{"a"});
    }
}

TEST_F(NativeSocketIOTest, AnswersServerPingsAndSendsTheFirstAckIdAsOne) {
    const int port = StartRawPeer(
        R"({"frames": [")" +
        std::string(R"(0{\"sid\":\"raw\",\"upgrades\":[],\"pingInterval\":25000,\"pingTimeout\":5000})") +
        R"(", "40", "2"]})");
    ASSERT_NE(port, 0);
    Start(Settings(port));
    ASSERT_TRUE(WaitReady());
    // The frame "2" in the script is an Engine.IO ping and "3" is the pong that answers it.
    EXPECT_TRUE(peer_->WaitForLine("RECV 3").has_value()) << "the server's ping is answered with a pong";
    EXPECT_TRUE(
        RunUntilReal([&] { return client_->SocketID() == "raw"; }, std::chrono::seconds(5), "the sid"));

    client_->Emit("ask", [](std::string) {});
    client_->Emit("ask", R"({"a":1})", [](std::string) {});
    // The id stands between the packet type and the payload: "421" is 42 followed by id 1, and
    // "422" below is 42 followed by id 2.
    EXPECT_TRUE(peer_->WaitForLine(R"(RECV 421["ask"])").has_value());
    EXPECT_TRUE(peer_->WaitForLine(R"(RECV 422["ask",{"a":1}])").has_value());

    // A new Init counts acknowledgement ids from 1 again.
    Start(Settings(port));
    ASSERT_TRUE(WaitReady());
    client_->Emit("ask", [](std::string) {});
    // The lines of the first connection still count, as the peer is the same process. Waiting for
    // a total of 2 makes sure that the new connection sent id 1 as well.
    EXPECT_TRUE(RunUntilReal([&] { return peer_->CountLines(R"(RECV 421["ask"])") == 2; },
                             std::chrono::seconds(5), "the second first id"));
}

TEST_F(NativeSocketIOTest, MalformedPacketsAreDroppedAndReceivingGoesOn) {
    // Each frame below is broken or unexpected; the last is a good event.
    const std::string script = R"({"frames": [
        "0{\"sid\":\"raw\",\"upgrades\":[],\"pingInterval\":25000,\"pingTimeout\":5000}", "40",
        "", "x", "9", "4", "48", "4a", "42{}", "42[1]", "42[\"name", "42[\"x\",]",
        "4299999999999[\"big\"]", "42/chat,[\"other\"]", "431[\"nobody waits\"]", "43x", "0{not json",
        "5", "6", "45[\"bin\"]", "42[\"after\",{\"ok\":true}]"]})";
    const int port = StartRawPeer(script);
    ASSERT_NE(port, 0);
    Start(Settings(port));
    client_->On("after", received_.Recorder());
    client_->On("name", received_.Recorder());
    client_->On("other", received_.Recorder());
    client_->On("big", received_.Recorder());
    ASSERT_TRUE(WaitReady());
    // Frames arrive in order, so once this last one is seen the broken ones have been handled, and
    // the zero counts below mean something.
    ASSERT_TRUE(WaitForEvent("after"));
    EXPECT_EQ(Last("after")->data, R"({"ok":true})");
    EXPECT_EQ(received_.Count("name") + received_.Count("other") + received_.Count("big"), 0u);
    // A lower bound only, so that a frame may be ignored without a warning.
    EXPECT_GE(log().Count(Engine::LogLevel::Warning), 10u);
    EXPECT_TRUE(client_->IsReady());
}

TEST_F(NativeSocketIOTest, SilentServerIsClosedForGoodAfterThePingTimeout) {
    const int port = StartRawPeer(R"({"answerPings": false, "frames": ["40"]})");
    ASSERT_NE(port, 0);
    SocketIOSettings settings = Settings(port);
    // Three times the ping interval, so several pings go unanswered before the connection is given
    // up.
    settings.pingTimeout = 300;  // milliseconds
    settings.pingInterval = 100;
    Start(settings);
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(WaitForEvent("disconnect"));
    ASSERT_TRUE(
        RunUntilReal([&] { return log().Contains("SocketThread End") && log().Contains("PingThread End"); },
                     std::chrono::seconds(5), "both threads to end"));
    EXPECT_FALSE(client_->IsConnected());
    // Unlike a connection closed by the server, which is opened again, one that times out stays
    // closed: there was a single connection and both threads have ended.
    EXPECT_EQ(peer_->CountLines("CONNECTED"), 1u);
}

TEST_F(NativeSocketIOTest, LongPauseClosesTheConnection) {
    const int port = StartRawPeer(R"({"frames": ["40"]})");
    ASSERT_NE(port, 0);
    SocketIOSettings settings = Settings(port);
    settings.pingInterval = 50;
    // In seconds, unlike the other times: 0.2 is 200 ms, about four ping intervals.
    settings.autoDcBackgorundSecond = 0.2f;
    Start(settings);
    ASSERT_TRUE(WaitReady());
    RunFrames(5);
    EXPECT_TRUE(client_->IsReady()) << "pongs keep it up while not paused";
    // From here on the time spent paused counts, and the connection is closed although the peer
    // still answers.
    world().SetApplicationPaused(true);
    ASSERT_TRUE(WaitForEvent("disconnect"));
    EXPECT_TRUE(
        RunUntilReal([&] { return log().Contains("PingThread End"); }, std::chrono::seconds(5), "the end"));
    EXPECT_EQ(peer_->CountLines("CONNECTED"), 1u);
}

TEST_F(NativeSocketIOTest, AcknowledgementsAreDroppedWhenOld) {
    const int port = StartServer();
    ASSERT_NE(port, 0);
    SocketIOSettings settings = Settings(port);
    // Lies between the two delays used below: an answer after 0 ms is in time, one after 900 ms is
    // too late.
    settings.timeToDropAck = 300;  // milliseconds
    Start(settings);
    ASSERT_TRUE(WaitReady());

    std::optional<std::string> early;
    client_->Emit("late", R"({"delay":0})", [&](std::string data) { early = std::move(data); });
    ASSERT_TRUE(RunUntilReal([&] { return early.has_value(); }, std::chrono::seconds(5), "the early answer"));
    // The quotes belong to the data: the callback receives the JSON text of a string, not the
    // string itself.
    EXPECT_EQ(*early, R"("late")");

    // Answered after the acknowledgement was dropped: its callback is never called.
    bool called = false;
    client_->Emit("late", R"({"delay":900})", [&](std::string) { called = true; });
    // The total of 2 includes the early request, so this waits until the server has received the
    // second one and its delay has begun.
    RunUntilReal([&] { return peer_->CountLines("EVENT late") == 2; }, std::chrono::seconds(5), "the server");
    // Longer than the 900 ms delay, so the late answer arrives while frames are still running and
    // could be delivered to the callback.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < until) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(called);
    EXPECT_TRUE(client_->IsReady());
}

TEST_F(NativeSocketIOTest, RetriesADeadHostWithPauses) {
    // A port nothing listens on: the connect thread keeps trying, but not without pause.
    const int port = StartServer();
    ASSERT_NE(port, 0);
    // The server was started only to obtain a port number; stopping it leaves that port without a
    // listener.
    peer_.reset();
    Start(Settings(port));
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The warnings in the log stand for the failed attempts.
    const size_t attempts = log().Count(Engine::LogLevel::Warning);
    EXPECT_GE(attempts, 1u);
    // At most 8 in a second means a pause of roughly 125 ms or more between attempts; a loop
    // without pauses would go far beyond that.
    EXPECT_LE(attempts, 8u) << "attempts in one second";
    EXPECT_FALSE(client_->IsConnected());
}

}  // namespace
}  // namespace SkeinSocketIO::SocketIO
