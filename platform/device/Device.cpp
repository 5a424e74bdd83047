#include "platform/device/Device.h"

#include <random>

#include "platform/core/Log.h"

namespace Engine {

namespace {

constexpr const char* kDeviceIdFile = "device-id";

std::string RandomHex(int bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const unsigned value = source() & 0xff;
        out += kDigits[value >> 4];
        out += kDigits[value & 0xf];
    }
    return out;
}

}  // namespace

const std::string& Device::DeviceUniqueIdentifier() {
    if (!deviceId_.empty())
        return deviceId_;
    if (std::optional<std::string> stored = world_.files().ReadText(kDeviceIdFile);
        stored && !stored->empty()) {
        deviceId_ = *stored;
        return deviceId_;
    }
    deviceId_ = RandomHex(16);
    world_.files().WriteText(kDeviceIdFile, deviceId_);
    return deviceId_;
}

void Device::StartViewActivity(const std::string& uri) {
    Log::Info("device: view activity for " + uri);
    started_.push_back(uri);
}

}  // namespace Engine
