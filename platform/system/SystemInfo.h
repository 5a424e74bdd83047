#pragma once

#include <cstdint>
#include <string>

#include "platform/core/World.h"

namespace Engine {

// What the device reports about itself for the developer read-outs: processor, model, graphics
// device and the engine's memory figures, as state. The stand-in reports this machine's processor
// count and fixed names; tests set any field. One per world.
class SystemInfo final : public WorldService {
public:
    explicit SystemInfo(World& world);

    static SystemInfo& Current() { return World::Current().Get<SystemInfo>(); }

    std::string processorType = "Stand-in processor";
    int processorCount = 1;
    int processorFrequency = 0;  // MHz
    std::string deviceModel = "Stand-in device";
    std::string deviceUniqueIdentifier = "stand-in";
    std::string graphicsDeviceType = "Null";
    std::string graphicsDeviceName = "Stand-in renderer";
    std::string graphicsDeviceVersion = "1.0";

    // The engine's memory, bytes.
    std::int64_t totalAllocatedMemory = 0;
    std::int64_t totalReservedMemory = 0;
    std::int64_t totalUnusedReservedMemory = 0;
};

// The graphics settings a developer screen switches, as state: the quality level, the
// anti-aliasing sample count, the texture resolution limit (0 full size, each step halves), the
// fixed-density resolution scaling factor, and the display's native size (the size the screen has
// before any switch of resolution). One per world.
class QualitySettings final : public WorldService {
public:
    explicit QualitySettings(World&) {}

    static QualitySettings& Current() { return World::Current().Get<QualitySettings>(); }

    int qualityLevel = 0;
    int antiAliasing = 1;
    int globalTextureMipmapLimit = 0;
    float resolutionScalingFixedDPIFactor = 1;
    int systemWidth = 1080;
    int systemHeight = 1920;
};

}  // namespace Engine
