#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "net/transport/HttpRequest.h"
#include "server/manager/ServerManager.h"
#include "tests/server/manager/GameServerPeer.h"
#include "tests/support/Pinning.h"

namespace Brennic::Server::Testing {

// A world fixture with a server manager (`Fixture`) joined to the scripted game server: one peer for
// the suite; before each test the manager's host, pinned keys and token point at it and every
// operation is answered `{}` until the test says otherwise. What the test sent is read from the
// peer, from the test's first request on.
template <class Fixture>
class WithScriptedGameServer : public Fixture {
protected:
    static void SetUpTestSuite() { peer_ = new GameServerPeer(); }
    static void TearDownTestSuite() {
        delete peer_;
        peer_ = nullptr;
    }

    void SetUp() override {
        Fixture::SetUp();
        ASSERT_TRUE(peer_->Started()) << "the game-server peer did not start";
        Brennic::Testing::PinOnePeer(peer_->PublicKey());
        ScriptedManager().currentAuthorization = "Bearer tok";
        Answer("{}");
        firstRequest_ = peer_->Requests().size();
    }

    GameServerPeer& Peer() { return *peer_; }
    // Every game-server operation is answered with `body` (status 200 unless told) until told otherwise.
    void Answer(const std::string& body, int status = 200) {
        ScriptedManager().hostUrl = peer_->Reply(status, body);
    }
    // The same, each answer `delayMs` late.
    void AnswerAfter(int delayMs, const std::string& body) {
        ScriptedManager().hostUrl = peer_->Delayed(delayMs, 200, body);
    }
    // The replies in turn, one per request, the last repeated (`name` unique in the suite).
    void AnswerInTurn(std::string_view name, const std::vector<std::pair<int, std::string>>& replies) {
        ScriptedManager().hostUrl = peer_->Sequence(name, replies);
    }

    // The requests the scripted server received since the test began, and their paths.
    std::vector<PeerRequest> Sent() const {
        std::vector<PeerRequest> all = peer_->Requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(firstRequest_, all.size())), all.end()};
    }
    std::vector<std::string> SentPaths() const {
        std::vector<std::string> paths;
        for (const PeerRequest& request : Sent())
            paths.push_back(request.path);
        return paths;
    }
    // The same as "<path> <body>".
    std::vector<std::string> Bodies() const {
        std::vector<std::string> out;
        for (const PeerRequest& request : Sent())
            out.push_back(request.path + " " + request.body);
        return out;
    }
    // Counts what is sent from now on only.
    void ForgetSent() { firstRequest_ = peer_->Requests().size(); }
    // Frames until `count` requests have been sent since the test began.
    bool WaitForSent(std::size_t count) {
        return this->RunUntilReal([&] { return Sent().size() >= count; }, std::chrono::seconds(10),
                                  "the request");
    }

private:
    static ServerManager& ScriptedManager() { return *ServerManager::Instance(); }
    static inline GameServerPeer* peer_ = nullptr;
    std::size_t firstRequest_ = 0;
};

}  // namespace Brennic::Server::Testing
