#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class World;
}

namespace Brennic::Server {
struct DeploymentSettings;
}

namespace Emberlode {

struct AppOptions {
    double seconds = 3;  // 0 runs until the process is stopped
    std::filesystem::path dataPath = "emberlode-data";
    // The deployment settings file (portal, tokens, pinned keys, store package, realtime host).
    std::filesystem::path settingsPath = "app/deployment.json";
    // The headless player opens the idle loot box every that many seconds; 0 never.
    double collectIntervalSeconds = 0;
};

// The deployment settings of a settings file; none, with the reason logged, when the file cannot be
// read or does not hold valid settings. No value of the file is ever logged.
std::optional<Brennic::Server::DeploymentSettings> ReadDeploymentSettings(const std::filesystem::path& path);

// The composition root: registers every scene, resource and service of the game in `world`, wires
// the seams no single part fills, puts the pinned keys and the deployment settings in force and adds
// the start-up hooks of the persistent managers, the headless player among them (collecting idle loot
// every `collectIntervalSeconds`, 0 never). Boot "s_init" afterwards.
void ComposeApplication(Engine::World& world, const Brennic::Server::DeploymentSettings& settings,
                        double collectIntervalSeconds = 0);

// Makes the world on the real clock, composes it, boots the first scene and runs frames for
// `options.seconds`. Returns the process exit code.
int RunApplication(const AppOptions& options);

}  // namespace Emberlode
