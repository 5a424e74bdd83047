#pragma once

#include <boost/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/net/PeerProcess.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Server::Testing {

// One request the scripted game server received.
struct PeerRequest {
    int id = 0;
    std::string method;
    std::string path;                  // the operation's own path
    std::optional<std::string> query;  // what follows "?", when there is one
    std::optional<std::string> contentType;
    std::optional<std::string> authorization;
    std::string body;
};

// The scripted game server (tools/devserver/test-peers/game-server-peer.js) on loopback with a
// test key of its own. A base address chooses the replies; the requests and the ones the client
// gave up on are read from the peer's output.
class GameServerPeer {
public:
    GameServerPeer();
    ~GameServerPeer();
    bool Started() const { return !port_.empty(); }
    // The key the client pins.
    const std::string& PublicKey() const { return publicKey_; }

    // Base addresses: answer at once, after `delayMs`, or never.
    std::string Reply(int status, std::string_view body) const;
    std::string Delayed(int delayMs, int status, std::string_view body) const;
    std::string Hang() const;
    // Answers the replies (status, body) in turn, one per request to `name`, the last one repeated;
    // a status of 0 drops the connection unanswered.
    std::string Sequence(std::string_view name,
                         const std::vector<std::pair<int, std::string>>& replies) const;
    // Answers 200 with a file of the repository (its path from the root), 404 when it is missing.
    std::string File(std::string_view path) const;
    // A base address under which every file of a repository folder is answered by its path.
    std::string Folder(std::string_view path) const;

    std::vector<PeerRequest> Requests() const;
    // (request id, milliseconds from its arrival until the client gave up).
    std::vector<std::pair<int, int>> Aborts() const;

private:
    std::string Origin() const { return "https://127.0.0.1:" + port_; }
    Engine::Testing::TempDir dir_;
    std::unique_ptr<Engine::Testing::PeerProcess> process_;
    std::string port_;
    std::string publicKey_;
};

}  // namespace Brennic::Server::Testing
