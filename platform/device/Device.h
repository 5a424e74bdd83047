#pragma once

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace Engine {

// The kinds of device the game tells apart.
enum class RuntimePlatform { LinuxPlayer = 0, Android = 1, IPhonePlayer = 2 };

// The device the game runs on: its kind and the system's view activity (the Android intent that
// opens an address in the app that handles it); what it reports about itself (its unique
// identifier among it) is SystemInfo. The stand-in runs as a Linux player and opens nothing: it
// records each address it was asked to open. One per world; main thread only.
class Device final : public WorldService {
public:
    explicit Device(World&) {}

    // What the device is; the stand-in's is fixed at creation, tests may change it.
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;

    // Starts the system's view activity for `uri`. The stand-in records it and logs it.
    void StartViewActivity(const std::string& uri);
    // The addresses handed to StartViewActivity, oldest first.
    const std::vector<std::string>& startedActivities() const { return started_; }

    // The game asks the application to end. The stand-in records and logs the request; the program's
    // main loop stops at the end of the frame that made it, and a test's world goes on.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

private:
    std::vector<std::string> started_;
    bool quitRequested_ = false;
};

}  // namespace Engine
