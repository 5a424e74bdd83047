#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/manager/DeploymentSettings.h"
#include "tests/platform/net/PeerProcess.h"
#include "tests/support/WorldTest.h"

namespace Emberlode::Testing {

// The local servers (tools/devserver/devserver.js) of one test, on loopback with their own key pair,
// controlled through their standard input; they stop when the object goes.
class DevServer {
public:
    DevServer();
    bool Started() const { return settings_.has_value(); }
    // The deployment settings the servers wrote for this run.
    const Brennic::Server::DeploymentSettings& Settings() const { return *settings_; }

    // The private key of this run's store (PEM), with which a scripted store signs receipts that
    // the game server accepts.
    std::string StoreSigningKey() const;

    // Sends a control command (see tools/devserver/devserver.js: "force-disconnect 2",
    // "reject-tokens", "portal-status 1", "reply POST /user/x 200 {\"errorCode\":5}", "player-set u-1
    // progress.currentLevel 3") and waits up to 10 s for its answer; returns the answer ("OK ..." or
    // "ERR ..."), empty when none came. One caller at a time.
    std::string Control(std::string_view command);
    // How many lines the servers printed that begin with `prefix`.
    size_t Count(std::string_view prefix) const { return process_->CountLines(prefix); }
    // The lines that begin with one of `prefixes`, in the order they were printed.
    std::vector<std::string> Lines(const std::vector<std::string>& prefixes) const;

private:
    Engine::Testing::TempDir dir_;
    std::unique_ptr<Engine::Testing::PeerProcess> process_;
    std::optional<Brennic::Server::DeploymentSettings> settings_;
};

}  // namespace Emberlode::Testing
