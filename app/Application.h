#pragma once

#include <filesystem>

namespace Emberlode {

struct AppOptions {
    double seconds = 3;  // 0 runs until the process is stopped
    std::filesystem::path dataPath = "emberlode-data";
    // The deployment settings file (portal, tokens, pinned keys, store package, realtime host).
    std::filesystem::path settingsPath = "app/deployment.json";
};

// The composition root: makes the world on the real clock, registers scenes and services, boots
// the first scene and runs frames. Returns the process exit code.
int RunApplication(const AppOptions& options);

}  // namespace Emberlode
