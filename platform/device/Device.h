#pragma once

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace Engine {

// The kinds of device the game tells apart.
enum class RuntimePlatform { LinuxPlayer = 0, Android = 1, IPhonePlayer = 2 };

// The device the game runs on: its kind, its unique identifier and the system's view activity (the
// Android intent that opens an address in the app that handles it). The stand-in runs as a Linux
// player and opens nothing: it records each address it was asked to open. One per world; main
// thread only.
class Device final : public WorldService {
public:
    explicit Device(World& world) : world_(world) {}

    // What the device is; the stand-in's is fixed at creation, tests may change it.
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;

    // Stable on one data folder: made once from random bytes and kept in its file "device-id",
    // unless it was set first.
    const std::string& DeviceUniqueIdentifier();
    void SetDeviceUniqueIdentifier(std::string id) { deviceId_ = std::move(id); }

    // Starts the system's view activity for `uri`. The stand-in records it and logs it.
    void StartViewActivity(const std::string& uri);
    // The addresses handed to StartViewActivity, oldest first.
    const std::vector<std::string>& startedActivities() const { return started_; }

private:
    World& world_;
    std::string deviceId_;
    std::vector<std::string> started_;
};

}  // namespace Engine
